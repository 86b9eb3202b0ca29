#pragma once
// `PROGRAM store ...`: look at and edit saved progress from the command line.

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace sky {

// `program` is the command's name as its usage shows it; `args` is what follows `store`:
//   export            the store as JSON on `out`
//   import FILE       replace the whole store with FILE's JSON object, which must hold at least
//                     one of `knownKeys`; says on `err` how many keys that changed
//   get KEY           print the value (absent: message on `err`, exit 1)
//   set KEY VALUE     VALUE that is wholly a 32-bit integer (optional leading '-') is stored as
//                     an integer, anything else as a string. A KEY not in `knownKeys` (the keys
//                     the game reads), a VALUE that looks like a number but is not a 32-bit
//                     integer ("99999999999", "+5", "1.5"), or any VALUE other than a 32-bit
//                     integer for a key the game reads as a number (every key not in
//                     `textKeys`) is refused unless `--force` is given too (then the value is
//                     stored as text).
//   --help            the usage on `out`
// Returns the exit code: 0 done, 1 the store could not be read or written (or `get` found
// nothing), 2 wrong usage, a refused `set` or a bad import file (the store is then unchanged).
// `export` and `get` never create a store file that is not there.
int runStoreCommand(const std::string& program, const std::vector<std::string>& args,
                    const std::string& storePath, const std::set<std::string>& knownKeys,
                    const std::set<std::string>& textKeys, std::ostream& out, std::ostream& err);

}  // namespace sky
