// The command "RovaCoordDef" end to end in the host program: picks typed at the point prompt,
// targets typed into the dialog through the UI driver, and the drawing's entities before and
// after. The same sessions run with either module: RovaPlankitV10, or with OV_SDS_EDITION
// RovaTools through its outside loader.
#include "ezdxfcheck.h"
#include "resource.h"
#include "runprocess.h"
#include "tempdir.h"
#include "testentities.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace {

// The second module transforms the entities of model and paper space whose layer is neither
// frozen nor off (locked layers too), tests the matrix for the identity exactly, reports an
// entity that refuses the matrix as the host's error, and has no RovaPlantool.
#ifdef OV_SDS_EDITION
constexpr bool kSds = true;
#else
constexpr bool kSds = false;
#endif

bool ShouldMove(const Listed& e) {
    if (!kSds) return e.owner == "*Model_Space" && !OnSpecialLayer(e);
    return (e.owner == "*Model_Space" || e.owner.rfind("*Paper_Space", 0) == 0) &&
           e.layer != "Gefroren" && e.layer != "Aus";
}

// The module's file name, as @unload names it.
std::string ModuleFile() {
    return std::filesystem::path(ROVA_MODULE).filename().string();
}

using Eigen::Vector3d;

// The sample drawing's survey points, the picks of the tests.
const Vector3d kPicks[3] = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}};
const UINT kTargets[3] = {IDC_TARGET_1, IDC_TARGET_2, IDC_TARGET_3};

struct Session {
    std::string out;
    std::string err;
    int status;
    std::vector<std::vector<Listed>> listings; // one per @entities, in order
};

// A session of the host with the module; `user` names the user's locale ("de_DE.UTF-8"), the
// environment's when empty.
Session RunSession(const std::string& script, const std::string& user = "") {
    std::vector<std::string> argv = {CADSIM, "--module", ROVA_MODULE};
    if (!user.empty()) argv.insert(argv.begin(), {"/usr/bin/env", "-u", "LC_ALL", "LANG=" + user});
    const ProcessResult r = RunProcess(argv, script);
    Session s{r.out, r.err, r.status, {}};
    // An entity line: a hexadecimal handle, then one of the listed kinds.
    auto isEntity = [](const std::string& line) {
        static const std::set<std::string> kinds = {"point",  "line", "polyline", "polyline3d",
                                                    "circle", "arc",  "text",     "insert"};
        const size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string::npos) return false;
        for (size_t i = 0; i < blank; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
        const size_t next = line.find(' ', blank + 1);
        return next != std::string::npos && kinds.count(line.substr(blank + 1, next - blank - 1));
    };
    std::istringstream in(r.out);
    bool inListing = false;
    for (std::string line; std::getline(in, line);) {
        if (isEntity(line)) {
            if (!inListing) s.listings.emplace_back();
            s.listings.back().push_back(ParseListed(line));
            inListing = true;
        } else {
            inListing = false;
        }
    }
    return s;
}

// Script lines that act on the dialog's controls, named by their resource ids.
std::string Ui(const char* verb, UINT id, const std::string& argument = "") {
    return std::string("@ui ") + verb + " " + std::to_string(id) +
           (argument.empty() ? "" : " " + argument) + "\n";
}
// A control's line in a snapshot of the dialog (@ui show).
std::string Shown(UINT id, const char* kind, const std::string& text) {
    return std::to_string(id) + " " + kind + " \"" + text;
}

std::string Point(const Vector3d& p) {
    char text[128];
    std::snprintf(text, sizeof text, "%.9f,%.9f,%.9f", p.x(), p.y(), p.z());
    return text;
}
std::string Triple(const Vector3d& p) {
    char text[128];
    std::snprintf(text, sizeof text, "%.9f %.9f %.9f", p.x(), p.y(), p.z());
    return text;
}

// Picks the three points and types the targets of the map into rows 1 to 3.
std::string PicksAndTargets(const Eigen::Affine3d& map, const Vector3d* picks = kPicks) {
    std::string script = "RovaCoordDef\n";
    for (int k = 0; k < 3; ++k)
        script += Point(picks[k]) + "\n";
    for (int k = 0; k < 3; ++k)
        script += Ui("set", kTargets[k], Triple(map * picks[k]));
    return script;
}

// Every entity that the module transforms moved by the map, every other one kept.
void ExpectMovedBy(const Session& s, const Eigen::Affine3d& map, double tolerance) {
    ASSERT_EQ(s.listings.size(), 2u) << s.out;
    const std::vector<Listed>& before = s.listings[0];
    const std::vector<Listed>& after = s.listings[1];
    ASSERT_EQ(before.size(), after.size());
    int moved = 0;
    for (size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(before[k].handle + " " + before[k].kind + " on " + before[k].layer);
        const bool shouldMove = ShouldMove(before[k]);
        moved += shouldMove;
        ASSERT_EQ(after[k].points.size(), before[k].points.size());
        for (size_t i = 0; i < before[k].points.size(); ++i) {
            const Vector3d expected =
                shouldMove ? Vector3d(map * before[k].points[i]) : before[k].points[i];
            EXPECT_LE((after[k].points[i] - expected).norm(), tolerance) << i;
        }
    }
    EXPECT_NE(s.out.find("\n" + std::to_string(moved) + " Zeichenelemente transformiert\n"),
              std::string::npos)
        << s.out;
}

void ExpectUnchanged(const Session& s) {
    ASSERT_EQ(s.listings.size(), 2u) << s.out;
    ASSERT_EQ(s.listings[0].size(), s.listings[1].size());
    for (size_t k = 0; k < s.listings[0].size(); ++k)
        EXPECT_EQ(s.listings[0][k].points, s.listings[1][k].points) << s.listings[0][k].handle;
    EXPECT_EQ(s.out.find("Zeichnung transformieren"), std::string::npos);
}

Eigen::Affine3d Survey(double scale) {
    return Eigen::Translation3d(5000123.5, 3000456.25, 412.0) *
           Eigen::AngleAxisd(0.5236, Vector3d::UnitZ()) * Eigen::Scaling(scale);
}

// The fit meets the picks within 1e-9 of the largest coordinate; the listing has six decimals.
constexpr double kSurveyTolerance = 1e-9 * 5.1e6 + 1e-6;

TEST(RovaCoordDef, ThreePicksAndTargetsMoveTheDrawingCongruently) {
    const Session s = RunSession("@entities\n" + PicksAndTargets(Survey(1.0)) + Ui("click", IDOK) +
                                 "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    ExpectMovedBy(s, Survey(1.0), kSurveyTolerance);
    EXPECT_NE(s.out.find("Zeichnungspunkt [Abbrechen]: cancel"), std::string::npos) << s.out;
}

TEST(RovaCoordDef, TheScaleOptionScalesTheDrawing) {
    const Session s = RunSession("@entities\n" + PicksAndTargets(Survey(1.5)) +
                                 Ui("check", IDC_SCALE, "1") + Ui("click", IDOK) + "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    ExpectMovedBy(s, Survey(1.5), kSurveyTolerance);
}

// A point near the largest double, scaled up by the fit, would land beyond the doubles: it refuses
// the matrix and stays where it was, the command counts it apart (the second module reports the
// host's error), and the drawing still saves.
TEST(RovaCoordDef, AnEntityThatTheFitWouldMoveBeyondTheDoublesStaysAndIsCounted) {
    TempDir dir;
    const std::string saved = dir.PathOf("saved.dxf");
    const Session s = RunSession("@add point 0 1.7e308,0,0\n" + PicksAndTargets(Survey(1.5)) +
                                 Ui("check", IDC_SCALE, "1") + Ui("click", IDOK) + "@save " +
                                 saved + "\n@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(
        s.out.find(kSds ? "\nError Transform -5001" : "\n1 Zeichenelemente nicht transformiert\n"),
        std::string::npos)
        << s.out;
    ASSERT_FALSE(s.listings.empty()) << s.out;
    const std::vector<Listed>& after = s.listings.back();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const Listed& e) {
        return e.kind == "point" && e.points.at(0) == Vector3d(1.7e308, 0, 0);
    })) << s.out;
    const ProcessResult again = RunProcess({CADSIM, "--drawing", saved}, "@entities\n");
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST(RovaCoordDef, EveryOtherWayOutEndsTheCommandWithoutAChange) {
    const std::string endings[] = {"<esc>",
                                   "",
                                   "Abbrechen",
                                   "cancel",
                                   "_cancel",
                                   Ui("click", IDCANCEL),
                                   Ui("set", IDC_TARGET_1, "abc") + Ui("click", IDOK) + "<esc>\n"};
    for (const std::string& ending : endings) {
        SCOPED_TRACE(ending);
        const std::string line = ending.empty() || ending.back() != '\n' ? ending + "\n" : ending;
        const Session s =
            RunSession("@entities\n" + PicksAndTargets(Survey(1.0)) + line + "@entities\n");
        EXPECT_EQ(s.status, 0) << s.err;
        ExpectUnchanged(s);
        EXPECT_NE(s.out.find("Command: "), std::string::npos);
    }
}

// A shift far below the host's tolerance: the first module takes the matrix for the identity and
// transforms nothing; the second tests it exactly and applies it.
TEST(RovaCoordDef, AShiftBelowTheHostsToleranceIsAppliedOnlyByTheExactTest) {
    const Session s = RunSession("@entities\nRovaCoordDef\n0,0,0\n" +
                                 Ui("set", IDC_TARGET_1, "0.0000000000001 0 0") +
                                 Ui("click", IDOK) + "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    if (kSds)
        ExpectMovedBy(s, Eigen::Affine3d(Eigen::Translation3d(1e-13, 0, 0)), 1e-12);
    else
        ExpectUnchanged(s);
}

TEST(RovaCoordDef, TwoRowsGiveTheTwoAndAHalfDTransformation) {
    // Rows 1 and 3: a shift and a turn about the vertical through the first pick.
    const Eigen::Affine3d map =
        Eigen::Translation3d(1000, 2000, 5) * Eigen::AngleAxisd(0.25, Vector3d::UnitZ());
    const Session s =
        RunSession("@entities\n" + PicksAndTargets(map) + Ui("check", IDC_USE_2, "0") +
                   "@ui show\n" + Ui("click", IDOK) + "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("2½D Transformation\\nVerschiebung um 1000.000 2000.000 5.000\\n"
                         "Drehung in XY um 14.32°"),
              std::string::npos)
        << s.out;
    ExpectMovedBy(s, map, 1e-6);
}

TEST(RovaCoordDef, PickedPointsFillTheRowsInTurnOrTheChosenRow) {
    const Session s = RunSession("RovaCoordDef\n1,1\n2,2\n3,3\n4,4\n" + Ui("focus", IDC_PICKED_3) +
                                 "5,5\n6,6\n@ui show\n");
    EXPECT_EQ(s.status, 0) << s.err;
    // The fourth point replaced row 1; after choosing row 3 the fifth went there, the sixth to 1.
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_1, "edit", "6.0000  6.0000  0.0000 \"")),
              std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_2, "edit", "2.0000  2.0000  0.0000 \"")),
              std::string::npos);
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_3, "edit", "5.0000  5.0000  0.0000 \"")),
              std::string::npos);
}

TEST(RovaCoordDef, UnusableRowsDisableOk) {
    const struct {
        const char* what;
        std::string script;
        const char* description;
    } cases[] = {
        {"two picks at one place", "RovaCoordDef\n7,7\n7,7\n" + Ui("set", IDC_TARGET_1, "0 0 0"),
         "Berechnung der Transformation nicht möglich"},
        {"a target that is no number", "RovaCoordDef\n1,1\n" + Ui("set", IDC_TARGET_1, "12 abc"),
         "Sollkoordinaten 1 sind keine Zahlen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Session s = RunSession("@entities\n" + c.script + "@ui show\n" + Ui("click", IDOK) +
                                     "<esc>\n@entities\n");
        EXPECT_EQ(s.status, 0) << s.err;
        EXPECT_NE(s.out.find(Shown(IDC_DESCRIPTION, "static", c.description)), std::string::npos)
            << s.out;
        EXPECT_NE(s.out.find("1 button \"OK\" disabled default"), std::string::npos);
        EXPECT_NE(s.out.find("(disabled)"), std::string::npos);
        ExpectUnchanged(s);
    }
}

TEST(RovaCoordDef, PicksAndTargetsInARotatedUserSystem) {
    // The user system: origin (100, 0, 0), x along world y. Picks and targets are typed in it.
    const Eigen::Affine3d ucs =
        Eigen::Translation3d(100, 0, 0) * Eigen::AngleAxisd(M_PI / 2, Vector3d::UnitZ());
    Vector3d picks[3];
    for (int k = 0; k < 3; ++k)
        picks[k] = ucs.inverse() * kPicks[k];
    const Eigen::Affine3d world = Survey(1.0);
    const Eigen::Affine3d inUcs = ucs.inverse() * world * ucs;
    const Session s = RunSession("@entities\n@ucs 100,0,0 100,1,0 99,0,0\n" +
                                 PicksAndTargets(inUcs, picks) + Ui("click", IDOK) + "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    // Each picked point lands where its target was typed: the drawing moves by the world map.
    ExpectMovedBy(s, world, kSurveyTolerance);
}

// A target typed with the user's decimal character moves the drawing there; a comma is never
// cut off a number where it is not the user's decimal character.
TEST(RovaCoordDef, TargetsAreReadWithTheUsersDecimalCharacter) {
    const struct {
        const char* user;
        const char* typed;
        const char* description;
    } cases[] = {
        {"de_DE.UTF-8", "100,5 200,25 0,75", "Verschiebung um 100.500 200.250 0.750"},
        {"de_DE.UTF-8", "100.5 200.25 0.75", "Verschiebung um 100.500 200.250 0.750"},
        {"en_US.UTF-8", "100,5 200,25 0,75", "Sollkoordinaten 1 sind keine Zahlen"},
        {"de_DE.UTF-8", "100,200,0", "Sollkoordinaten 1 sind keine Zahlen"},
        {"en_US.UTF-8", "100,200,0", "Sollkoordinaten 1 sind keine Zahlen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for " + c.user);
        const Session s =
            RunSession("@entities\nRovaCoordDef\n0,0,0\n" + Ui("set", IDC_TARGET_1, c.typed) +
                           "@ui show\n" + Ui("click", IDOK) + "<esc>\n@entities\n",
                       c.user);
        EXPECT_EQ(s.status, 0) << s.err;
        EXPECT_NE(s.out.find(Shown(IDC_DESCRIPTION, "static", c.description)), std::string::npos)
            << s.out;
        if (std::string(c.description).rfind("Verschiebung", 0) == 0)
            ExpectMovedBy(s, Eigen::Affine3d(Eigen::Translation3d(100.5, 200.25, 0.75)), 1e-6);
        else
            ExpectUnchanged(s);
    }
}

// Picks and targets stay in the user system of the command's start: changing the system while
// the dialog is open, or a host that can no longer convert at OK, moves nothing wrongly.
TEST(RovaCoordDef, TheUserSystemOfTheCommandsStartHoldsUntilOk) {
    // The user system: origin (100, 0, 0), x along world y; the point at world (100, 0, 0) is
    // its origin, and the target 10 0 0 in it is world (100, 10, 0).
    const std::string start = "@add point 0 100,0,0\n@ucs 100,0,0 100,1,0 99,0,0\n@entities\n"
                              "RovaCoordDef\n0,0,0\n" +
                              Ui("set", IDC_TARGET_1, "10 0 0");
    const struct {
        const char* what;
        const char* beforeOk;
    } cases[] = {
        {"the world system current at OK", "@ucs world\n"},
        {"another system current at OK", "@ucs 0,0,0 0,-1,0 1,0,0\n"},
        {"no conversion at OK", "@fault trans-fails on\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Session s = RunSession(start + c.beforeOk + Ui("click", IDOK) +
                                     "@fault trans-fails off\n@entities\n");
        EXPECT_EQ(s.status, 0) << s.err;
        ExpectMovedBy(s, Eigen::Affine3d(Eigen::Translation3d(0, 10, 0)), 1e-9);
        ASSERT_EQ(s.listings.size(), 2u);
        const auto added =
            std::find_if(s.listings[0].begin(), s.listings[0].end(), [](const Listed& e) {
                return e.kind == "point" && e.points == std::vector<Vector3d>{{100, 0, 0}};
            });
        ASSERT_NE(added, s.listings[0].end());
        const Listed& after = s.listings[1][added - s.listings[0].begin()];
        EXPECT_LE((after.points[0] - Vector3d(100, 10, 0)).norm(), 1e-9) << s.out;
    }
}

// A point picked after the user system changed is shown, and used, in the command's system.
TEST(RovaCoordDef, PicksAreConvertedIntoTheCommandsUserSystem) {
    const Session s = RunSession("RovaCoordDef\n1,2,3\n@ucs 100,0,0 100,1,0 99,0,0\n0,0,0\n"
                                 "@ui show\n<esc>\n");
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_1, "edit", "1.0000  2.0000  3.0000 \"")),
              std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_2, "edit", "100.0000  0.0000  0.0000 \"")),
              std::string::npos);
}

// A pick that cannot be converted into the command's system is not taken; the prompt says so
// and asks again.
TEST(RovaCoordDef, APickThatCannotBeConvertedIsNotTaken) {
    const Session s = RunSession("@entities\nRovaCoordDef\n@fault trans-fails on\n5,5\n"
                                 "@fault trans-fails off\n@ui show\n" +
                                 Ui("click", IDOK) +
                                 "<esc>\n"
                                 "@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("Zeichnungspunkt [Abbrechen]: 5,5\n"
                         "Punkt nicht übernommen: Umrechnung der Koordinaten fehlgeschlagen\n"
                         "Zeichnungspunkt [Abbrechen]: "),
              std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find(Shown(IDC_PICKED_1, "edit", "\"")), std::string::npos);
    EXPECT_NE(s.out.find("1 button \"OK\" disabled default"), std::string::npos);
    ExpectUnchanged(s);
}

// A drawing written by ezdxf, fitted in a session and saved, read back by ezdxf: every entity of
// model space on an ordinary layer at the similarity's image, everything else where it was.
TEST(RovaCoordDef, EzdxfFindsTheSavedDrawingMovedByTheSimilarity) {
    TempDir dir;
    const std::string before = dir.PathOf("before.dxf"), after = dir.PathOf("after.dxf");
    for (const bool scale : {false, true}) {
        SCOPED_TRACE(scale ? "scaled" : "congruent");
        ASSERT_EQ(MakeEzdxfDrawing(before).status, 0);
        const Eigen::Affine3d map = Survey(scale ? 0.8 : 1.0);
        const std::string script =
            PicksAndTargets(map) + (scale ? Ui("check", IDC_SCALE, "1") : "") + Ui("click", IDOK);
        const ProcessResult r = RunProcess(
            {CADSIM, "--module", ROVA_MODULE, "--drawing", before, "--save", after}, script);
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        const ProcessResult check =
            CheckTransformedDrawing(before, after, FromEigen(map.matrix()), kSds);
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_NE(check.out.find("entities compared"), std::string::npos) << check.out;
    }
}

TEST(RovaCoordDef, TheBannerAndUnloadingWithTheDialogOpen) {
    const Session s = RunSession(std::string(kSds ? "" : "RovaPlantool\n") +
                                 "@entities\nRovaCoordDef\n0,0\n@unload " + ModuleFile() +
                                 "\nRovaCoordDef\n@entities\n");
    EXPECT_EQ(s.status, 0) << s.err;
    if (!kSds) {
        EXPECT_NE(s.out.find("Command: RovaPlantool\nROVA plankit \n"), std::string::npos) << s.out;
    }
    // The dialog went with the module: nothing transformed, no "cancel" typed.
    ExpectUnchanged(s);
    EXPECT_EQ(s.out.find(": cancel"), std::string::npos);
    EXPECT_NE(s.out.find("Unknown command \"RovaCoordDef\""), std::string::npos);
}

} // namespace
