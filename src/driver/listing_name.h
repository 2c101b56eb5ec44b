// The name of the listing file that the "Protokoll " line asks the solver to
// write: the output's name with ".LST" in place of its extensions, in the
// output's folder. The solver reads the name as a text line, so it must not
// start with a byte the solver skips, and must fit in what it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/run_context.h"

namespace zelmo {

struct ListingName {
  std::string text;            // written after "Protokoll "
  bool withoutFolder = false;  // no folder could be named the solver's way
  bool apart = false;          // renamed so as not to be the named file itself
};

// The folder part as typed, less leading "./" segments, then the file name
// upper-cased and cut before its first ".", then ".LST". A name the solver
// would shorten gets the absolute path of the output's folder instead; one
// that still does not fit loses its folder. A listing that would be the
// named file itself (P.LST for p.lst, in any case) gets "-LISTING" before
// ".LST", so that the solver never writes its listing over the file it reads;
// so does one that would be any of `otherFiles` (the input, the report).
ListingName listingNameOf(std::string_view outputName, const std::vector<std::string>& otherFiles = {});

// Sets the run's listing name; a name without its folder, or set apart
// from the named file, is said on the console.
void nameListingFile(RunContext& run, std::string_view outputName, const std::vector<std::string>& otherFiles = {});

}  // namespace zelmo
