// Where the solver takes "RexInklusive": only as the word straight after
// one of the conditions below. Anywhere else it is no condition to the
// solver, which then stops reading conditions and refuses every word after
// it, up to its next command.
#pragma once

#include <string_view>

#include "text/bytes.h"

namespace zelmo {

constexpr std::string_view REX_INCLUSIVE = "RexInklusive";

// The solver's conditions that take "RexInklusive" after them, spelt as
// the converter writes those it writes. Circe, AntiCirce, Immunschach,
// Marscirce, GenferSchach and PhantomSchach take it among their variant
// words; the others take it as their one optional word (Isardam after its
// optional type letter, PADSchach beside "Strikt"). MarsSpiegelCirce,
// MessignySchach, the Woozles and Heffalumps are rex inclusive already and
// take only "RexExklusive".
inline constexpr std::string_view REX_INCLUSIVE_CONDITIONS[] = {
    "Circe",
    "AntiCirce",
    "Immunschach",
    "Marscirce",
    "GenferSchach",
    "PhantomSchach",
    "SpiegelCirce",
    "EquipollentsCirce",
    "FileCirce",
    "DiagrammCirce",
    "SymmetrieCirce",
    "SpiegelFileCirce",
    "AntipodenCirce",
    "SpiegelCirceclone",
    "CirceClone",
    "FrischaufCirce",
    "VertikalesSpiegelCirce",
    "DiametralCirce",
    "SpiegelCouscousCirce",
    "AssassinCirce",
    "RankCirce",
    "VertikaleSymmetrieCirce",
    "HorizontaleSymmetrieCirce",
    "DoppelAgentenCirce",
    "SpiegelImmunSchach",
    "DiagrammImmunSchach",
    "Madrasi",
    "Isardam",
    "Bolero",
    "BoleroInvers",
    "KraftTransfer",
    "PADSchach",
};

// The solver matches condition words in either case.
constexpr bool sameWordIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

constexpr bool takesRexInclusive(std::string_view condition) {
  for (std::string_view name : REX_INCLUSIVE_CONDITIONS)
    if (sameWordIgnoringCase(name, condition)) return true;
  return false;
}

}  // namespace zelmo
