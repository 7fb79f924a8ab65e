// The command "RovaPtPick" end to end in the host program: points picked at the prompt, renamed
// through the name field and the spin control, edited and deleted in the list, saved as CSV and
// as text, printed from the list's context menu, and every way the command ends. The same
// sessions run with either module: RovaPlankitV10, or with OV_SDS_EDITION RovaTools through its
// outside loader.
#include "pdfcheck.h"
#include "resource.h"
#include "runprocess.h"
#include "tempdir.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kDialog = "dialog \"Punkte erfassen\" 4001";

// The module's file name, as @unload names it.
std::string ModuleFile() {
    return std::filesystem::path(ROVA_MODULE).filename().string();
}

// A session of the host with the module for a German user (";" separates a list's fields, ","
// is the decimal character); more arguments follow the module.
ProcessResult RunSession(const std::string& script, const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv = {"/usr/bin/env", "-u",       "LC_ALL",   "LANG=de_DE.UTF-8",
                                     CADSIM,         "--module", ROVA_MODULE};
    argv.insert(argv.end(), more.begin(), more.end());
    return RunProcess(argv, script);
}

std::string Ui(const char* verb, UINT id, const std::string& argument = "") {
    return std::string("@ui ") + verb + " " + std::to_string(id) +
           (argument.empty() ? "" : " " + argument) + "\n";
}

// Edits a cell as a user does: a click selects the row, a second click opens the editor.
std::string EditCell(int row, int column, const std::string& text) {
    const std::string cell = std::to_string(row) + " " + std::to_string(column);
    return Ui("cell", IDC_POINT_LIST, cell) + Ui("cell", IDC_POINT_LIST, cell) + "@ui type " +
           text + "\n@ui key Enter\n";
}

// The answer to the next file dialog, then a click on the button that opens it.
std::string SaveWith(const std::string& path, UINT button) {
    return "@answer file " + path + "\n" + Ui("click", button);
}

// Four picks, a rename through the name field (Süd10) and the spin control (up twice, down
// once: Süd12), the first X edited and the second row deleted: the rows 1, Süd10 and Süd12.
std::string Capture() {
    return "RovaPtPick\n0,0,0\n40,0,0\n" + Ui("set", IDC_POINT_NAME, "Süd10") + "40,30,0\n" +
           Ui("spin", IDC_NAME_SPIN, "2") + Ui("spin", IDC_NAME_SPIN, "-1") + "10,10,0\n" +
           EditCell(0, 1, "0,5") + Ui("cell", IDC_POINT_LIST, "1 0") + "@ui key Delete\n";
}

const std::string kCsv = "1;0,50000000000;0,00000000000;0,00000000000;\r\n"
                         "Süd10;40,00000000000;30,00000000000;0,00000000000;\r\n"
                         "Süd12;10,00000000000;10,00000000000;0,00000000000;\r\n";

// The rows of a CSV file as Python's csv module reads them with the separator, one line a row,
// the fields joined by "|".
std::string PythonCsvRows(const std::string& path, const std::string& separator) {
    const ProcessResult r =
        RunProcess({"/usr/bin/python3", "-c",
                    "import csv, sys\n"
                    "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                    "    for row in csv.reader(f, delimiter=sys.argv[2], strict=True):\n"
                    "        print('|'.join(row))\n",
                    path, separator});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(RovaPtPick, ACaptureIsEditedSavedAsCsvAndTextAndOkSavesWhatIsNotSaved) {
    TempDir dir;
    const std::string csv = dir.PathOf("punkte.csv"), text = dir.PathOf("punkte.TXT"),
                      missing = dir.PathOf("fehlt/punkte.csv"), last = dir.PathOf("zuletzt.csv");
    const ProcessResult r =
        RunSession(Capture() + SaveWith(csv, IDC_SAVE_AS) + SaveWith(text, IDC_SAVE_AS) +
                   SaveWith(missing, IDC_SAVE_AS) + "25,10,0\n" + SaveWith(missing, IDOK) +
                   "@ui show\n" + SaveWith(last, IDOK));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string failed = "message box \"cadsim\": Die Punkte konnten nicht in \"" + missing +
                               "\" gespeichert werden. -> IDOK\n";
    EXPECT_NE(r.out.find("@ui key Delete\nmessage box \"cadsim\": Selektierte Daten löschen? -> "
                         "IDYES\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("@ui click " + std::to_string(IDC_SAVE_AS) + "\n" + failed),
              std::string::npos)
        << r.out;
    // OK's save failed: the dialog stayed with every point, and the next OK saved and closed.
    EXPECT_NE(
        r.out.find("@ui click 1\n" + failed + "Punkt [Abbrechen]: @ui show\n" + kDialog + "\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("    row 3 \"Süd13\" \"25.00000000000\" \"10.00000000000\" "
                         "\"0.00000000000\"\n  - static \"Nächste Punktnummer:\" enabled\n"
                         "  4001 edit \"Süd14\" enabled\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("@ui click 1\n" + kDialog +
                         " closed\nPunkt [Abbrechen]: cancel\n"
                         "Command: "),
              std::string::npos)
        << r.out;

    EXPECT_EQ(ReadText(csv), kCsv);
    EXPECT_EQ(PythonCsvRows(csv, ";"), "1|0,50000000000|0,00000000000|0,00000000000|\n"
                                       "Süd10|40,00000000000|30,00000000000|0,00000000000|\n"
                                       "Süd12|10,00000000000|10,00000000000|0,00000000000|\n");
    EXPECT_EQ(ReadText(text), "Name X Y Z \r\n"
                              "1 0,50000000000 0,00000000000 0,00000000000 \r\n"
                              "Süd10 40,00000000000 30,00000000000 0,00000000000 \r\n"
                              "Süd12 10,00000000000 10,00000000000 0,00000000000 \r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.PathOf("fehlt")));
    EXPECT_EQ(ReadText(last), kCsv + "Süd13;25,00000000000;10,00000000000;0,00000000000;\r\n");
}

// The list's context menu prints the captured points on the default printer into the print
// folder; the dialog stays open.
TEST(RovaPtPick, TheListsContextMenuPrintsThePointsIntoAPdf) {
    TempDir dir;
    const ProcessResult r = RunSession(Capture() + "@answer menu 6\n" +
                                           Ui("rclick", IDC_POINT_LIST, "0 0") + "@ui show\n",
                                       {"--print-folder", dir.PathOf("")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("  menu -> 6\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    6 \"Drucken\"\n"), std::string::npos) << r.out;
    const std::string pdf = dir.PathOf("print-1.pdf");
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* shown : {"ROVA plankit", "Page 1", "Name", "X", "Y", "Z", "Süd10", "Süd12",
                              "0.50000000000", "40.00000000000", "30.00000000000",
                              "Copyright (C) VARN AG Varnwerk", "www.varnwerk.example"}) {
        EXPECT_NE(pages[0].find(shown), std::string::npos) << shown << "\n" << pages[0];
    }
    EXPECT_EQ(pages[0].find("\n2 "), std::string::npos) << "the deleted row\n" << pages[0];
    EXPECT_FALSE(std::filesystem::exists(dir.PathOf("print-2.pdf")));
}

// Every way out but OK closes the dialog without saving; so does OK whose save dialog is
// cancelled. Only the dialog's own close sends "cancel"; the command line is free again.
TEST(RovaPtPick, EveryOtherWayOutClosesTheDialogWithoutSaving) {
    const std::string closed = kDialog + " closed\n";
    const struct {
        const char* what;
        std::string ending;
        std::string told;
    } cases[] = {
        {"ESC", "<esc>\n", "*Cancel*\n" + closed},
        {"an empty answer", "\n", "\n" + closed},
        {"Abbrechen", "Abbrechen\n", "Abbrechen\n" + closed},
        {"cancel", "cancel\n", "cancel\n" + closed},
        {"the close box", "@ui close\n", "@ui close\n" + closed + "Punkt [Abbrechen]: cancel\n"},
        {"OK and a cancelled save dialog", "@answer file cancel\n" + Ui("click", IDOK),
         "@ui click 1\n" + closed + "Punkt [Abbrechen]: cancel\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // In a folder of its own, where a save could only go.
        const ProcessResult r = RunProcess({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"",
                                            dir.PathOf(""), CADSIM, "--module", ROVA_MODULE},
                                           "RovaPtPick\n1,1\n2,2\n" + c.ending);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string tail = "Punkt [Abbrechen]: " + c.told + "Command: \n";
        EXPECT_EQ(r.out.size() >= tail.size() ? r.out.substr(r.out.size() - tail.size()) : "", tail)
            << r.out;
        EXPECT_EQ(r.out.find("message box"), std::string::npos) << r.out;
        EXPECT_TRUE(dir.IsEmpty());
    }
}

// Points are taken as the prompt gives them, in the current user coordinate system.
TEST(RovaPtPick, PointsAreTakenInTheCurrentUserSystem) {
    const ProcessResult r = RunSession("@ucs 100,0,0 100,1,0 99,0,0\nRovaPtPick\n1,2,3\n@ui show\n"
                                       "@ucs world\n4,5,6\n@ui show\n<esc>\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("    row 0 \"1\" \"1.00000000000\" \"2.00000000000\" \"3.00000000000\"\n"
                         "    row 1 \"2\" \"4.00000000000\" \"5.00000000000\" \"6.00000000000\"\n"),
              std::string::npos)
        << r.out;
}

// The dialog goes with its module, its points unsaved and nothing sent.
TEST(RovaPtPick, UnloadingTheModuleClosesTheDialog) {
    const ProcessResult r =
        RunSession("RovaPtPick\n1,1\n@unload " + ModuleFile() + "\nRovaPtPick\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Punkt [Abbrechen]: @unload " + ModuleFile() +
                         "\nPunkt [Abbrechen]: *Cancel*\n" + kDialog + " closed\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find(": cancel"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("message box"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Unknown command \"RovaPtPick\""), std::string::npos) << r.out;
}

} // namespace
