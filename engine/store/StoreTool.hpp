#pragma once
// `skyclash store ...`: look at and edit saved progress from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace sky {

// `args` is what follows `store`:
//   export            the store as JSON on `out`
//   import FILE       replace the whole store with FILE's JSON object
//   get KEY           print the value (absent: message on `err`, exit 1)
//   set KEY VALUE     VALUE that is wholly a 32-bit integer (optional leading '-') is stored as
//                     an integer, anything else as a string
// Returns the exit code: 0 done, 1 the store could not be read or written (or `get` found
// nothing), 2 wrong usage or a bad import file (the store is then unchanged).
// `export` and `get` never create a store file that is not there.
int runStoreCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err);

}  // namespace sky
