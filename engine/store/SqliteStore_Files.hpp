#pragma once
// The file work around the store: keeping a damaged file aside with its side files, copying a
// file safely, and making renames last. Used by SqliteStore, and by the settings file to keep a
// damaged one aside the same way.

#include <string>

namespace sky::store_files {

// The file is there and holds no byte.
bool isZeroLength(const std::string& file);
std::string parentDir(const std::string& path);
// Renames only reach the disk once the folder itself is synced.
void syncDir(const std::string& dir);
// Anything at the name, a dangling link included.
bool exists(const std::string& file);
// Moves the damaged file and its side files out of the way under one stamped name (returned in
// `kept`), so the kept copy can still be opened as a whole. Side files go first: a crash midway
// must never leave an old -wal next to a new, empty store, where SQLite would replay it. With
// `leaveInPlace` the damaged file itself is kept under the new name (a second link, or a copy)
// but stays where it is too, for a restored copy to be renamed over it: then a crash at any
// moment leaves either the damaged file or the restored one at `path`, never nothing.
bool moveAside(const std::string& path, std::string& kept, bool leaveInPlace);
// Removes the file and its side files.
void removeStoreFiles(const std::string& path);
// Where a restore copies the good copy to before it takes the store's place.
std::string restoringPath(const std::string& path);
// Copies the bytes of a file no connection has open into a new file `to`, synced to disk. A
// leftover at `to` is never built on, and whatever sits at the name (a link to some other file,
// say) is never written through: only a file made here and now. On failure `to` is gone.
bool copyFile(const std::string& from, const std::string& to);
// Writes `bytes` as the file `path`, whole or not at all: into `<path>.new` first, synced, then
// renamed over whatever was at `path`. False (with `path` as it was) if any step failed.
bool writeWholeFile(const std::string& path, const std::string& bytes);

}  // namespace sky::store_files
