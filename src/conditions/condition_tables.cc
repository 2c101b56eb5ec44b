/*
 * Holds the lookup data for conditions that a problem names in words rather than by code: two
 * constant tables and the row count of each. The first table turns a name into the word the solver
 * takes, marking those that need a list. The second pairs a name with the parameter code that
 * belongs to it, the record field that code stands in, and the spelling to report when the code is
 * absent. There is no logic here, but row order is part of the behaviour: it sets the order of the
 * words in the first table and picks the reported row in the second.
 */
#include "conditions/condition_tables.h"

#include <iterator>

namespace zelmo {

// Searched first row to last; every name present appends its word once.
const TextConditionRow TEXT_CONDITION_TABLE[] = {
    {"VOLAGE",                          " Volage",                             WordForm::bare},  // 1
    {"HYPERVOLAGE",                     " Hypervolage",                        WordForm::bare},  // 2
    {"SCHWARZERRANDZUEGER",             " SchwarzerRandzueger",                WordForm::bare},  // 3
    {"WEISSERRANDZUEGER",               " WeisserRandzueger",                  WordForm::bare},  // 4
    {"LEOFAMILY",                       " Leofamily",                          WordForm::bare},  // 5
    {"CHINESISCHESSCHACH",              " ChinesischesSchach",                 WordForm::bare},  // 6
    {"PATROUILLESCHACH",                " PatrouilleSchach",                   WordForm::bare},  // 7
    {"PATROL",                          " PatrouilleSchach",                   WordForm::bare},  // 8
    {"IMMUNSCHACH",                     " Immunschach",                        WordForm::bare},  // 9
    {"SPIEGELIMMUNSCHACH",              " SpiegelImmunSchach",                 WordForm::bare},  // 10
    {"CAVALIERMAJEUR",                  " CavalierMajeur",                     WordForm::bare},  // 11
    {"HAANERSCHACH",                    " HaanerSchach",                       WordForm::bare},  // 12
    {"CHAMAELEONCIRCE",                 " ChamaeleonCirce",                    WordForm::bare},  // 13
    {"EQUIPOLLENTSCIRCE",               " EquipollentsCirce",                  WordForm::bare},  // 14
    {"FILECIRCE",                       " FileCirce",                          WordForm::bare},  // 15
    {"MAGISCHEFELDER",                  " MagischeFelder",                     WordForm::needsList},  // 16
    {"DIAGRAMMCIRCE",                   " DiagrammCirce",                      WordForm::bare},  // 17
    {"TIBETSCHACH",                     " TibetSchach",                        WordForm::bare},  // 18
    {"DOPPELTIBETSCHACH",               " DoppelTibetSchach",                  WordForm::bare},  // 19
    {"LOCH",                            " Loch",                               WordForm::needsList},  // 20
    {"SCHWARZERSCHLAGZWANG",            " SchwarzerSchlagzwang",               WordForm::bare},  // 21
    {"WEISSERSCHLAGZWANG",              " WeisserSchlagzwang",                 WordForm::bare},  // 22
    {"TRANSMUTIERENDEKOENIGE",          " TransmutierendeKoenige",             WordForm::bare},  // 23
    {"SCHWARZERVERFOLGUNGSZUEGER",      " SchwarzerVerfolgungszueger",         WordForm::bare},  // 24
    {"WEISSERVERFOLGUNGSZUEGER",        " WeisserVerfolgungszueger",           WordForm::bare},  // 25
    {"DUELLANTENSCHACH",                " DuellantenSchach",                   WordForm::bare},  // 26
    {"CIRCEPARRAIN",                    " CirceParrain",                       WordForm::bare},  // 27
    {"SYMMETRIECIRCE",                  " SymmetrieCirce",                     WordForm::bare},  // 28
    {"OHNEIUW",                         " OhneIUW",                            WordForm::bare},  // 29
    {"VOGTLAENDERSCHACH",               " VogtlaenderSchach",                  WordForm::bare},  // 30
    {"ANTICIRCE",                       " AntiCirce",                          WordForm::bare},  // 31
    {"SPIEGELFILECIRCE",                " SpiegelFileCirce",                   WordForm::bare},  // 32
    {"ANTIPODENCIRCE",                  " AntipodenCirce",                     WordForm::bare},  // 33
    {"SPIEGELCIRCECLONE",               " SpiegelCirceclone",                  WordForm::bare},  // 34
    {"ANTISPIEGELCIRCE",                " AntiSpiegelCirce",                   WordForm::bare},  // 35
    {"ANTIDIAGRAMMCIRCE",               " AntiDiagrammCirce",                  WordForm::bare},  // 36
    {"ANTIFILECIRCE",                   " AntiFileCirce",                      WordForm::bare},  // 37
    {"ANTISYMMETRIECIRCE",              " AntiSymmetrieCirce",                 WordForm::bare},  // 38
    {"ANTISPIEGELFILECIRCE",            " AntiSpiegelFileCirce",               WordForm::bare},  // 39
    {"ANTIANTIPODENCIRCE",              " AntiAntipodenCirce",                 WordForm::bare},  // 40
    {"ANTIEQUIPOLLENTSCIRCE",           " AntiEquipollentsCirce",              WordForm::bare},  // 41
    {"FILEIMMUNSCHACH",                 " FileImmunSchach",                    WordForm::bare},  // 42
    {"DIAGRAMMIMMUNSCHACH",             " DiagrammImmunSchach",                WordForm::bare},  // 43
    {"SPIEGELFILEIMMUNSCHACH",          " SpiegelFileImmunSchach",             WordForm::bare},  // 44
    {"SYMMETRIEIMMUNSCHACH",            " SymmetrieImmunSchach",               WordForm::bare},  // 45
    {"ANTIPODENIMMUNSCHACH",            " AntipodenImmunSchach",               WordForm::bare},  // 46
    {"EQUIPOLLENTSIMMUNSCHACH",         " EquipollentsImmunSchach",            WordForm::bare},  // 47
    {"SUPERCIRCE",                      " SuperCirce",                         WordForm::bare},  // 48
    {"REVERSESEINSTEINSCHACH",          " ReversesEinsteinSchach",             WordForm::bare},  // 49
    {"DEGRADIERUNG",                    " Degradierung",                       WordForm::bare},  // 50
    {"NORSKSJAKK",                      " NorskSjakk",                         WordForm::bare},  // 51
    {"TRAITORCHESS",                    " TraitorChess",                       WordForm::bare},  // 52
    {"ANDERNACHSCHACH",                 " AndernachSchach",                    WordForm::bare},  // 53
    {"ANDERNACH",                       " Andernach",                          WordForm::bare},  // 54
    {"SCHWARZESZWANGSFELD",             " SchwarzesZwangsfeld",                WordForm::needsList},  // 55
    {"WEISSESZWANGSFELD",               " WeissesZwangsfeld",                  WordForm::needsList},  // 56
    {"SCHWARZESKONSEQUENTESZWANGSFELD", " SchwarzesKonsequentesZwangsfeld",    WordForm::needsList},  // 57
    {"WEISSESKONSEQUENTESZWANGSFELD",   " WeissesKonsequentesZwangsfeld",      WordForm::needsList},  // 58
    {"BICOLORES",                       " Bicolores",                          WordForm::bare},  // 59
    {"CIRCECLONE",                      " CirceClone",                         WordForm::bare},  // 60
    {"EINSTEINSCHACH",                  " EinsteinSchach",                     WordForm::bare},  // 61
    {"NEUKOEKO",                        " NeuKoeko",                           WordForm::bare},  // 62
    {"REFLEKTIERENDEKOENIGE",           " ReflektierendeKoenige",              WordForm::bare},  // 63
    {"REXINCLUSIVE",                    " RexInklusive",                       WordForm::bare},  // 64
    {"CHAMAELEONSCHACH",                " ChamaeleonSchach",                   WordForm::bare},  // 65
    {"BEAMTENSCHACH",                   " BeamtenSchach",                      WordForm::bare},  // 66
    {"GLASGOWSCHACH",                   " GlasgowSchach",                      WordForm::bare},  // 67
    {"ANTIANDERNACHSCHACH",             " AntiAndernachSchach",                WordForm::bare},  // 68
    {"FRISCHAUFCIRCE",                  " FrischaufCirce",                     WordForm::bare},  // 69
    {"VERTIKALESSPIEGELCIRCE",          " VertikalesSpiegelCirce",             WordForm::bare},  // 70
    {"ISARDAM",                         " Isardam",                            WordForm::bare},  // 71
    {"OHNESCHACH",                      " Ohneschach",                         WordForm::bare},  // 72
    {"DIAMETRALCIRCE",                  " DiametralCirce",                     WordForm::bare},  // 73
    {"UWNUR",                           " UWnur",                              WordForm::needsList},  // 74
    {"EXKLUSIVSCHACH",                  " ExklusivSchach",                     WordForm::bare},  // 75
    {"MARSSPIEGELCIRCE",                " MarsSpiegelCirce",                   WordForm::bare},  // 76
    {"PHANTOMSCHACH",                   " PhantomSchach",                      WordForm::bare},  // 77
    {"WEISSERTRANSMUTIERENDERKOENIG",   " WeisserTransmutierenderKoenig",      WordForm::bare},  // 78
    {"SCHWARZERTRANSMUTIERENDERKOENIG", " SchwarzerTransmutierenderKoenig",    WordForm::bare},  // 79
    {"WEISSERREFLEKTIERENDERKOENIG",    " WeisserReflektierenderKoenig",       WordForm::bare},  // 80
    {"SCHWARZERREFLEKTIERENDERKOENIG",  " SchwarzerReflektierenderKoenig",     WordForm::bare},  // 81
    {"ANTIEINSTEINSCHACH",              " AntiEinsteinSchach",                 WordForm::bare},  // 82
    {"SPIEGELCOUSCOUSCIRCE",            " SpiegelCouscousCirce",               WordForm::bare},  // 83
    {"SCHWARZESKOENIGLICHESFELD",       " SchwarzesKoeniglichesFeld",          WordForm::needsList},  // 84
    {"WEISSESKOENIGLICHESFELD",         " WeissesKoeniglichesFeld",            WordForm::needsList},  // 85
    {"CIRCEASSASSIN",                   " AssassinCirce",                      WordForm::bare},  // 86
    {"PLUSSCHACH",                      " PlusSchach",                         WordForm::bare},  // 87
    {"BRUNNERSCHACH",                   " BrunnerSchach",                      WordForm::bare},  // 88
    {"ZENTRALSCHACH",                   " ZentralSchach",                      WordForm::bare},  // 89
    {"REPUBLIKANERSCHACH",              " RepublikanerSchach",                 WordForm::bare},  // 90
    {"MESSIGNYSCHACH",                  " MessignySchach",                     WordForm::bare},  // 91
    {"WOOZLES",                         " Woozles",                            WordForm::bare},  // 92
    {"BIWOOZLES",                       " BiWoozles",                          WordForm::bare},  // 93
    {"HEFFALUMPS",                      " Heffalumps",                         WordForm::bare},  // 94
    {"BIHEFFALUMPS",                    " BiHeffalumps",                       WordForm::bare},  // 95
};
// Counted from the rows, so a row added above is included without an edit here; with 95 rows the
// indexes run from 0 to 94, one below the number at each row's end. Each word in the table starts
// with a space because it is appended to words already there: a text naming ISARDAM before VOLAGE
// still gives " Volage Isardam", as row 1 is searched before row 71. Moving a row therefore
// changes the output. Two names may share a word, as PATROUILLESCHACH and PATROL do. Some names
// lie inside others, such as VOLAGE in HYPERVOLAGE, so check a new name against the existing ones.
const std::size_t TEXT_CONDITION_TABLE_SIZE = std::size(TEXT_CONDITION_TABLE);

// Searched first row to last; the last row that finds its name without its
// code is the one reported.
const CodeCheckRow CODE_CHECK_TABLE[] = {
    {"CIRCE",                       "C",    CodeField::parameters,      "Circe"},  // 1
    {"SPIEGELCIRCE",                "C1",   CodeField::parameters,      "SpiegelCirce"},  // 2
    {"PLATZWECHSELCIRCE",           "C2",   CodeField::parameters,      "PlatzwechselCirce"},  // 3
    {"PWC",                         "C2",   CodeField::parameters,      "PWC"},  // 4
    {"COUSCOUSCIRCE",               "C3",   CodeField::parameters,      "CouscousCirce"},  // 5
    {"MARSCIRCE",                   "C4",   CodeField::parameters,      "Marscirce"},  // 6
    {"MARS CIRCE",                  "C4",   CodeField::parameters,      "Mars circe"},  // 7
    {"EQUIPOLLENTSCIRCE",           "C5",   CodeField::parameters,      "EquipollentsCirce"},  // 8
    {"MADRASI",                     "M",    CodeField::parameters,      "Madrasi"},  // 9
    {"REXINCLUSIVE",                "M1",   CodeField::parameters,      "RexInclusive"},  // 10
    {"REX INCLUSIV",                "M1",   CodeField::parameters,      "Rex Inclusiv"},  // 11
    {"SENTINELLES",                 "G",    CodeField::parameters,      "Sentinelles"},  // 12
    {"LAENGSTZUEGER",               "^",    CodeField::parameters,      "SchwarzerLaengstzueger"},  // 13
    {"MAXIMUMMER",                  "^",    CodeField::parameters,      "SchwarzerLaengstzueger"},  // 14
    {"KUERZESTZUEGER",              "^",    CodeField::parameters,      "SchwarzerKuerzestzueger"},  // 15
    {"MINIMUMMER",                  "^",    CodeField::parameters,      "SchwarzerKuerzestzueger"},  // 16
    {"WEISSERLAENGSTZUEGER",        "^",    CodeField::parameters,      "WeisserLaengstzueger"},  // 17
    {"WHITE MAXIMUMMER",            "^",    CodeField::parameters,      "WeisserLaengstzueger"},  // 18
    {"WEISSERKUERZESTZUEGER",       "^",    CodeField::parameters,      "WeisserKuerzestzueger"},  // 19
    {"WHITE MINIMUMMER",            "^",    CodeField::parameters,      "WeisserKuerzestzueger"},  // 20
    {"ECHECSALPHABETIQUES",         "^",    CodeField::parameters,      "EchecsAlphabetiques"},  // 21
    {"ECHECSALPHABETIQUESINVERSES", "^",    CodeField::parameters,      "EchecsAlphabetiquesinverses"},  // 22
    {"KOEKO",                       "@(K",  CodeField::parameterGroup,  "KoeKo"},  // 23
    {"KOKO",                        "@(K",  CodeField::parameterGroup,  "KoeKo"},  // 24
    {"GITTERSCHACH",                "@(G",  CodeField::parameterGroup,  "Gitterschach"},  // 25
    {"GRILLE",                      "@(G",  CodeField::parameterGroup,  "Gitterschach"},  // 26
    {"MONOCHROMESSCHACH",           "@(M",  CodeField::parameterGroup,  "MonochromesSchach"},  // 27
    {"BICHROMESSCHACH",             "@(B",  CodeField::parameterGroup,  "BichromesSchach"},  // 28
    {"OHNESCHLAG",                  "@(O",  CodeField::parameterGroup,  "Ohneschlag"},  // 29
};
// The count follows the rows, as for the first table. In the table above, a name that contains
// another stands after it, and since the last hit is reported, the more specific name wins: where
// WEISSERLAENGSTZUEGER also hits on LAENGSTZUEGER and no "^" is present, row 17 is reported, not
// row 13. Keep that order when adding rows. The mover rows all ask for the bare "^", which also
// stands at the start of longer codes such as "^4", so any code of that family satisfies them. In
// the same way "@(K" stands in "@(KG", and "C" in "C1" to "C5".
const std::size_t CODE_CHECK_TABLE_SIZE = std::size(CODE_CHECK_TABLE);

}  // namespace zelmo
