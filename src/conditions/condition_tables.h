// The condition tables: conditions named in the problem texts, and the
// named conditions whose parameter code the record should carry.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace zelmo {

// A condition word the solver takes only with a list of squares or pieces,
// which the record cannot give.
enum class WordForm { bare, needsList };

// The search hands back bits, not rows: the row at index i, counted from 0, is bit i % 64 of
// NamedRows::textRows[i / 64]. REXINCLUSIVE, at index 63, is the top bit of word 0, and
// CHAMAELEONSCHACH, at 64, is bit 0 of word 1. Inserting or moving a row therefore renumbers the
// bits of those after it, which is harmless only as long as nobody stores the bits or writes an
// index out by hand.
struct TextConditionRow {
  // Compared byte for byte, so case counts, and letters on either side of a match do not prevent
  // it. It needs at least three bytes and must differ from the other names of this table;
  // static_asserts in name_search.cc stop the build otherwise. A name lying inside a longer one
  // from either table does not count there: ANTIANDERNACHSCHACH yields its own row, but neither
  // ANDERNACHSCHACH nor ANDERNACH.
  std::string_view name;
  // Not derivable from the name: CIRCEASSASSIN gives " AssassinCirce" and REXINCLUSIVE gives "
  // RexInklusive". The latter is the spelling leaveOutUnattachedRexInclusive is declared to look
  // for, so the two have to change together. Two rows may share a word, as PATROUILLESCHACH and
  // PATROL do; the search treats them as separate names and can report both for one text.
  std::string_view word;  // with its leading blank
  // The search ignores this and reports a needsList row like any other, so code that turns row
  // bits into words has to come back to the row and look here. State it in each new row: left out
  // of the braces it would be zero-initialized, which is WordForm::bare, and the compiler need not
  // complain.
  WordForm form;
};

// Which part of the record a row's code belongs to. The distinction matters because the same
// letter serves in both: "M" goes with MADRASI among the parameters, while "@(M" goes with
// MONOCHROMESSCHACH in the group. In the table the parameterGroup codes are the ones that begin
// with "@(".
enum class CodeField { parameters, parameterGroup };

// Row i of this table is bit i of NamedRows::checkRows, so CIRCE is bit 0 and MARSCIRCE, at index
// 5, is bit 5. Order also decides the report: if a text names both CIRCE and KOEKO and the record
// has neither code, KoeKo is reported, since its row comes later. Moving a row can thus change the
// message for texts that name several conditions.
struct CodeCheckRow {
  // Follows the same rules as the text table's names and competes with them for the longest match:
  // ANTICIRCE in a text does not ask for the code of CIRCE, and NEUKOEKO does not ask for that of
  // KOEKO. Names that merely overlap both count, so ANTICIRCEPARRAIN yields ANTICIRCE (bytes 0 to
  // 8) and CIRCEPARRAIN (bytes 4 to 15). A blank is an ordinary byte, which is why MARSCIRCE and
  // MARS CIRCE need a row each. A name may also stand in the text table, as EQUIPOLLENTSCIRCE
  // does; one find then sets a bit for both rows.
  std::string_view name;
  // Several rows can share a code, either because the names are spellings of one condition
  // (PLATZWECHSELCIRCE and PWC, both "C2") or because the code covers a family: "^" serves the
  // rows from LAENGSTZUEGER to ECHECSALPHABETIQUESINVERSES. Finding "^" therefore does not tell
  // which of those conditions the record means.
  std::string_view code;
  // Has to agree with the form of the code: a code beginning with "@(" goes with parameterGroup,
  // the others with parameters. No static_assert checks this pairing, so a mismatch in a new row
  // would still compile.
  CodeField field;
  // Carries no leading blank, unlike the word of a TextConditionRow, and may be spelled
  // differently from it: REXINCLUSIVE has "RexInclusive" here and " RexInklusive" there.
  // Alternative names lead to one word, so MAXIMUMMER is reported as SchwarzerLaengstzueger.
  std::string_view word;  // names the condition in the report only
};

// Searched first row to last; every name present appends its word once.
inline constexpr TextConditionRow TEXT_CONDITION_TABLE[] = {
    {"VOLAGE",                          " Volage",                             WordForm::bare},
    {"HYPERVOLAGE",                     " Hypervolage",                        WordForm::bare},
    {"SCHWARZERRANDZUEGER",             " SchwarzerRandzueger",                WordForm::bare},
    {"WEISSERRANDZUEGER",               " WeisserRandzueger",                  WordForm::bare},
    {"LEOFAMILY",                       " Leofamily",                          WordForm::bare},
    {"CHINESISCHESSCHACH",              " ChinesischesSchach",                 WordForm::bare},
    {"PATROUILLESCHACH",                " PatrouilleSchach",                   WordForm::bare},
    {"PATROL",                          " PatrouilleSchach",                   WordForm::bare},
    {"IMMUNSCHACH",                     " Immunschach",                        WordForm::bare},
    {"SPIEGELIMMUNSCHACH",              " SpiegelImmunSchach",                 WordForm::bare},
    {"CAVALIERMAJEUR",                  " CavalierMajeur",                     WordForm::bare},
    {"HAANERSCHACH",                    " HaanerSchach",                       WordForm::bare},
    {"CHAMAELEONCIRCE",                 " ChamaeleonCirce",                    WordForm::bare},
    {"EQUIPOLLENTSCIRCE",               " EquipollentsCirce",                  WordForm::bare},
    {"FILECIRCE",                       " FileCirce",                          WordForm::bare},
    {"MAGISCHEFELDER",                  " MagischeFelder",                     WordForm::needsList},
    {"DIAGRAMMCIRCE",                   " DiagrammCirce",                      WordForm::bare},
    {"TIBETSCHACH",                     " TibetSchach",                        WordForm::bare},
    {"DOPPELTIBETSCHACH",               " DoppelTibetSchach",                  WordForm::bare},
    {"LOCH",                            " Loch",                               WordForm::needsList},
    {"SCHWARZERSCHLAGZWANG",            " SchwarzerSchlagzwang",               WordForm::bare},
    {"WEISSERSCHLAGZWANG",              " WeisserSchlagzwang",                 WordForm::bare},
    {"TRANSMUTIERENDEKOENIGE",          " TransmutierendeKoenige",             WordForm::bare},
    {"SCHWARZERVERFOLGUNGSZUEGER",      " SchwarzerVerfolgungszueger",         WordForm::bare},
    {"WEISSERVERFOLGUNGSZUEGER",        " WeisserVerfolgungszueger",           WordForm::bare},
    {"DUELLANTENSCHACH",                " DuellantenSchach",                   WordForm::bare},
    {"CIRCEPARRAIN",                    " CirceParrain",                       WordForm::bare},
    {"SYMMETRIECIRCE",                  " SymmetrieCirce",                     WordForm::bare},
    {"OHNEIUW",                         " OhneIUW",                            WordForm::bare},
    {"VOGTLAENDERSCHACH",               " VogtlaenderSchach",                  WordForm::bare},
    {"ANTICIRCE",                       " AntiCirce",                          WordForm::bare},
    {"SPIEGELFILECIRCE",                " SpiegelFileCirce",                   WordForm::bare},
    {"ANTIPODENCIRCE",                  " AntipodenCirce",                     WordForm::bare},
    {"SPIEGELCIRCECLONE",               " SpiegelCirceclone",                  WordForm::bare},
    {"ANTISPIEGELCIRCE",                " AntiSpiegelCirce",                   WordForm::bare},
    {"ANTIDIAGRAMMCIRCE",               " AntiDiagrammCirce",                  WordForm::bare},
    {"ANTIFILECIRCE",                   " AntiFileCirce",                      WordForm::bare},
    {"ANTISYMMETRIECIRCE",              " AntiSymmetrieCirce",                 WordForm::bare},
    {"ANTISPIEGELFILECIRCE",            " AntiSpiegelFileCirce",               WordForm::bare},
    {"ANTIANTIPODENCIRCE",              " AntiAntipodenCirce",                 WordForm::bare},
    {"ANTIEQUIPOLLENTSCIRCE",           " AntiEquipollentsCirce",              WordForm::bare},
    {"FILEIMMUNSCHACH",                 " FileImmunSchach",                    WordForm::bare},
    {"DIAGRAMMIMMUNSCHACH",             " DiagrammImmunSchach",                WordForm::bare},
    {"SPIEGELFILEIMMUNSCHACH",          " SpiegelFileImmunSchach",             WordForm::bare},
    {"SYMMETRIEIMMUNSCHACH",            " SymmetrieImmunSchach",               WordForm::bare},
    {"ANTIPODENIMMUNSCHACH",            " AntipodenImmunSchach",               WordForm::bare},
    {"EQUIPOLLENTSIMMUNSCHACH",         " EquipollentsImmunSchach",            WordForm::bare},
    {"SUPERCIRCE",                      " SuperCirce",                         WordForm::bare},
    {"REVERSESEINSTEINSCHACH",          " ReversesEinsteinSchach",             WordForm::bare},
    {"DEGRADIERUNG",                    " Degradierung",                       WordForm::bare},
    {"NORSKSJAKK",                      " NorskSjakk",                         WordForm::bare},
    {"TRAITORCHESS",                    " TraitorChess",                       WordForm::bare},
    {"ANDERNACHSCHACH",                 " AndernachSchach",                    WordForm::bare},
    {"ANDERNACH",                       " Andernach",                          WordForm::bare},
    {"SCHWARZESZWANGSFELD",             " SchwarzesZwangsfeld",                WordForm::needsList},
    {"WEISSESZWANGSFELD",               " WeissesZwangsfeld",                  WordForm::needsList},
    {"SCHWARZESKONSEQUENTESZWANGSFELD", " SchwarzesKonsequentesZwangsfeld",    WordForm::needsList},
    {"WEISSESKONSEQUENTESZWANGSFELD",   " WeissesKonsequentesZwangsfeld",      WordForm::needsList},
    {"BICOLORES",                       " Bicolores",                          WordForm::bare},
    {"CIRCECLONE",                      " CirceClone",                         WordForm::bare},
    {"EINSTEINSCHACH",                  " EinsteinSchach",                     WordForm::bare},
    {"NEUKOEKO",                        " NeuKoeko",                           WordForm::bare},
    {"REFLEKTIERENDEKOENIGE",           " ReflektierendeKoenige",              WordForm::bare},
    {"REXINCLUSIVE",                    " RexInklusive",                       WordForm::bare},
    {"CHAMAELEONSCHACH",                " ChamaeleonSchach",                   WordForm::bare},
    {"BEAMTENSCHACH",                   " BeamtenSchach",                      WordForm::bare},
    {"GLASGOWSCHACH",                   " GlasgowSchach",                      WordForm::bare},
    {"ANTIANDERNACHSCHACH",             " AntiAndernachSchach",                WordForm::bare},
    {"FRISCHAUFCIRCE",                  " FrischaufCirce",                     WordForm::bare},
    {"VERTIKALESSPIEGELCIRCE",          " VertikalesSpiegelCirce",             WordForm::bare},
    {"ISARDAM",                         " Isardam",                            WordForm::bare},
    {"OHNESCHACH",                      " Ohneschach",                         WordForm::bare},
    {"DIAMETRALCIRCE",                  " DiametralCirce",                     WordForm::bare},
    {"UWNUR",                           " UWnur",                              WordForm::needsList},
    {"EXKLUSIVSCHACH",                  " ExklusivSchach",                     WordForm::bare},
    {"MARSSPIEGELCIRCE",                " MarsSpiegelCirce",                   WordForm::bare},
    {"PHANTOMSCHACH",                   " PhantomSchach",                      WordForm::bare},
    {"WEISSERTRANSMUTIERENDERKOENIG",   " WeisserTransmutierenderKoenig",      WordForm::bare},
    {"SCHWARZERTRANSMUTIERENDERKOENIG", " SchwarzerTransmutierenderKoenig",    WordForm::bare},
    {"WEISSERREFLEKTIERENDERKOENIG",    " WeisserReflektierenderKoenig",       WordForm::bare},
    {"SCHWARZERREFLEKTIERENDERKOENIG",  " SchwarzerReflektierenderKoenig",     WordForm::bare},
    {"ANTIEINSTEINSCHACH",              " AntiEinsteinSchach",                 WordForm::bare},
    {"SPIEGELCOUSCOUSCIRCE",            " SpiegelCouscousCirce",               WordForm::bare},
    {"SCHWARZESKOENIGLICHESFELD",       " SchwarzesKoeniglichesFeld",          WordForm::needsList},
    {"WEISSESKOENIGLICHESFELD",         " WeissesKoeniglichesFeld",            WordForm::needsList},
    {"CIRCEASSASSIN",                   " AssassinCirce",                      WordForm::bare},
    {"PLUSSCHACH",                      " PlusSchach",                         WordForm::bare},
    {"BRUNNERSCHACH",                   " BrunnerSchach",                      WordForm::bare},
    {"ZENTRALSCHACH",                   " ZentralSchach",                      WordForm::bare},
    {"REPUBLIKANERSCHACH",              " RepublikanerSchach",                 WordForm::bare},
    {"MESSIGNYSCHACH",                  " MessignySchach",                     WordForm::bare},
    {"WOOZLES",                         " Woozles",                            WordForm::bare},
    {"BIWOOZLES",                       " BiWoozles",                          WordForm::bare},
    {"HEFFALUMPS",                      " Heffalumps",                         WordForm::bare},
    {"BIHEFFALUMPS",                    " BiHeffalumps",                       WordForm::bare},
};
// Also the offset between the two tables in name_search.cc, which counts their rows in one
// sequence: with 95 rows here, CIRCE, the first check row, is row 95 there. The table must stay
// constexpr because the name index is built from it at compile time. Beyond 128 rows
// NamedRows::textRows would need a third word, and findConditionRows, which merges words 0 and 1
// by hand, a further line.
inline constexpr std::size_t TEXT_CONDITION_TABLE_SIZE = std::size(TEXT_CONDITION_TABLE);

// Searched first row to last; the last row that finds its name without its
// code is the one reported.
inline constexpr CodeCheckRow CODE_CHECK_TABLE[] = {
    {"CIRCE",                       "C",    CodeField::parameters,      "Circe"},
    {"SPIEGELCIRCE",                "C1",   CodeField::parameters,      "SpiegelCirce"},
    {"PLATZWECHSELCIRCE",           "C2",   CodeField::parameters,      "PlatzwechselCirce"},
    {"PWC",                         "C2",   CodeField::parameters,      "PWC"},
    {"COUSCOUSCIRCE",               "C3",   CodeField::parameters,      "CouscousCirce"},
    {"MARSCIRCE",                   "C4",   CodeField::parameters,      "Marscirce"},
    {"MARS CIRCE",                  "C4",   CodeField::parameters,      "Mars circe"},
    {"EQUIPOLLENTSCIRCE",           "C5",   CodeField::parameters,      "EquipollentsCirce"},
    {"MADRASI",                     "M",    CodeField::parameters,      "Madrasi"},
    {"REXINCLUSIVE",                "M1",   CodeField::parameters,      "RexInclusive"},
    {"REX INCLUSIV",                "M1",   CodeField::parameters,      "Rex Inclusiv"},
    {"SENTINELLES",                 "G",    CodeField::parameters,      "Sentinelles"},
    {"LAENGSTZUEGER",               "^",    CodeField::parameters,      "SchwarzerLaengstzueger"},
    {"MAXIMUMMER",                  "^",    CodeField::parameters,      "SchwarzerLaengstzueger"},
    {"KUERZESTZUEGER",              "^",    CodeField::parameters,      "SchwarzerKuerzestzueger"},
    {"MINIMUMMER",                  "^",    CodeField::parameters,      "SchwarzerKuerzestzueger"},
    {"WEISSERLAENGSTZUEGER",        "^",    CodeField::parameters,      "WeisserLaengstzueger"},
    {"WHITE MAXIMUMMER",            "^",    CodeField::parameters,      "WeisserLaengstzueger"},
    {"WEISSERKUERZESTZUEGER",       "^",    CodeField::parameters,      "WeisserKuerzestzueger"},
    {"WHITE MINIMUMMER",            "^",    CodeField::parameters,      "WeisserKuerzestzueger"},
    {"ECHECSALPHABETIQUES",         "^",    CodeField::parameters,      "EchecsAlphabetiques"},
    {"ECHECSALPHABETIQUESINVERSES", "^",    CodeField::parameters,      "EchecsAlphabetiquesinverses"},
    {"KOEKO",                       "@(K",  CodeField::parameterGroup,  "KoeKo"},
    {"KOKO",                        "@(K",  CodeField::parameterGroup,  "KoeKo"},
    {"GITTERSCHACH",                "@(G",  CodeField::parameterGroup,  "Gitterschach"},
    {"GRILLE",                      "@(G",  CodeField::parameterGroup,  "Gitterschach"},
    {"MONOCHROMESSCHACH",           "@(M",  CodeField::parameterGroup,  "MonochromesSchach"},
    {"BICHROMESSCHACH",             "@(B",  CodeField::parameterGroup,  "BichromesSchach"},
    {"OHNESCHLAG",                  "@(O",  CodeField::parameterGroup,  "Ohneschlag"},
};
// At most 32, one bit of NamedRows::checkRows each; the 29 rows leave room for three. The limit on
// names is shared by both tables: 95 + 29 = 124 rows, less EQUIPOLLENTSCIRCE and REXINCLUSIVE,
// which stand in both, make 122 distinct names against MAX_CONDITION_NAMES of 128. Passing either
// limit stops the build at a static_assert in name_search.cc.
inline constexpr std::size_t CODE_CHECK_TABLE_SIZE = std::size(CODE_CHECK_TABLE);


}  // namespace zelmo
