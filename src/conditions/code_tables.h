// The parameter codes of the record and the condition words they give.
#pragma once

#include <string_view>

namespace zelmo {

struct CodeWord {
  std::string_view code;
  std::string_view word;
};

// Each hit replaces the word: the last code present in table order wins.
inline constexpr CodeWord CIRCE_CODES[] = {
    {"C", "Circe"},
    {"C1", "SpiegelCirce"},
    {"C2", "PlatzwechselCirce"},
    {"C3", "CouscousCirce"},
    {"C4", "Marscirce"},
    {"C5", "EquipollentsCirce"},
};

// Each hit appends its word.
inline constexpr CodeWord ADDITIVE_CODES[] = {
    {"M", " Madrasi"},
    {"M1", " RexInklusive"},
    {"G", " Sentinelles"},
};

// Each hit replaces the word; "^9" has no word for the solver.
inline constexpr CodeWord MOVER_CODES[] = {
    {"^", " SchwarzerLaengstzueger"},
    {"^1", " SchwarzerKuerzestzueger"},
    {"^2", " SchwarzerLaengstzueger WeisserLaengstzueger"},
    {"^3", " SchwarzerKuerzestzueger WeisserKuerzestzueger"},
    {"^4", " WeisserLaengstzueger"},
    {"^5", " WeisserKuerzestzueger"},
    {"^8", " AlphabetischesSchach"},
    {"^9", ""},
};

// Of these, the last present gives the group's word.
inline constexpr CodeWord REPLACING_GROUP_CODES[] = {
    {"@(K", " KoeKo"},
    {"@(G", " Gitterschach"},
    {"@(GK", " KontaktGitter"},
    {"@(KG", " KontaktGitter"},
};

// Each of these present appends its word after it.
inline constexpr CodeWord ADDED_GROUP_CODES[] = {
    {"@(M", " MonochromesSchach"},
    {"@(B", " BichromesSchach"},
    {"@(O", " Ohneschlag"},
};

}  // namespace zelmo
