#pragma once
// The store as JSON, for people: the `store export` command prints it and `store import` reads
// it back. The shape is one flat object: each key maps to an integer (32-bit) or a string.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace sky {

// Larger input is refused before parsing: a real store is a few kilobytes.
constexpr std::size_t kMaxStoreJsonBytes = 4 * 1024 * 1024;

// The whole store as one JSON object, keys sorted, two-space indent, ending in a newline.
// Bytes that are not valid UTF-8 come out as U+FFFD rather than failing the export.
std::string storeToJson(const KeyValueStore& store);

// Parses `text` as a flat object of key -> (integer fitting in 32 bits | string). On success
// fills `out` (sorted by key) and returns true. Otherwise returns false, leaves `out` empty and
// sets `error` to a plain message; a problem with one value names its key as a JSON pointer
// (e.g. `/QuestProgresses0`). Never throws.
bool parseStoreJson(const std::string& text, std::vector<StoreEntry>& out, std::string& error);

// What a file must be before it may replace the saved progress (the store tool's import, the
// settings screen's): a store as parseStoreJson reads it that holds at least one of
// `knownKeys`, the keys the game reads, so that `{}` or some other program's file never wipes a
// player's progress. Fills `out`, or leaves it empty and says why in `error`.
bool parseProgressImport(const std::string& text, const std::set<std::string>& knownKeys,
                         std::vector<StoreEntry>& out, std::string& error);

// How many keys replacing `before` by `after` adds, changes or takes away.
int keysChanged(const std::vector<StoreEntry>& before, const std::vector<StoreEntry>& after);

}  // namespace sky
