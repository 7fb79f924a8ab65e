/*
 * Builds the menu and string tables anew on each call and returns them by value, so nothing is
 * shared between calls. Both menus come from one helper, which keeps the command numbers and their
 * order the same in German and English. The ids of strings 13 to 41 are the ones the coordinate
 * list's column table names as its titles, so an id changed here has to change there too.
 */
#include "ovcontrolsresources.h"

#include "windows.h"

namespace {

using winres::MenuItem;

// The command ids 3 to 7 are fixed here and not passed in, so a command handler need not know
// which language's menu was shown.
winres::MenuTemplate ListMenu(UINT id, const char16_t* ascending, const char16_t* descending,
                              const char16_t* print, const char16_t* remove) {
    // One item serves both dividing lines; it has no text and id 0, as it can't be chosen.
    const MenuItem separator{u"", 0, MF_SEPARATOR, {}};
    // The template's top level holds a single MF_POPUP item, and the commands are its children.
    // The popup itself sends no command, hence its id 0.
    return {id,
            {{u"Liste",
              0,
              MF_POPUP,
              {{ascending, 3, MF_STRING, {}},
               {descending, 4, MF_STRING, {}},
               separator,
               {u"Microsoft Excel...", 5, MF_STRING, {}},
               {print, 6, MF_STRING, {}},
               separator,
               {remove, 7, MF_STRING, {}}}}}};
}

} // namespace

std::vector<winres::MenuTemplate> ControlsMenus() {
    return {
        ListMenu(4002, u"Spalte aufsteigend sortieren", u"Spalte absteigend sortieren", u"Drucken",
                 u"L\u00f6schen"),
        ListMenu(4003, u"Sort Column ascending", u"Sort Column descending", u"Print", u"Delete")};
}

std::vector<winres::StringEntry> ControlsStrings() {
    // Entries carry their ids explicitly, so gaps such as 3 to 7 or 36 are harmless and the order
    // is free. String 9 is a format: whoever uses it has to pass one int, and a changed text must
    // keep the %d.
    return {
        {1, u"Auf Ihrem System sind einige Systemdateien veraltet, OVRASCOPE ben\u00f6tigt "
            u"aktuellere Versionen.\nUm aktuellere Systemdateien zu erhalten, installieren Sie "
            u"am besten den Microsoft Internet Explorer 5.x oder h\u00f6her.\n\nSie finden eine "
            u"aktuelle Version des Internet Explorers auf der VARN Installations CD.\n\nWenn Sie "
            u"diese Meldung Ignorieren, versucht OVRASCOPE 10 weiterzulaufen. Vermutlich wird es "
            u"aber abst\u00fcrzen.\""},
        {2, u"On your system some system files became outdated, OVRASCOPE need more current "
            u"versions.\nIn order to get more current system files, install the Microsoft "
            u"Internet Explorer 5.x or higher.\n\nYou will find a current version of the "
            u"Internet Explorer on the VARN installation CD.\n\nWenn you IGNORE this message "
            u"OVRASCOPE 10 will try to continue. But the chances are good that it will crash."},
        {8, u"ROVA plankit"},
        {9, u"Page %d"},
        {13, u"dx"},
        {14, u"Sx"},
        {15, u"Mitteln"},
        {16, u"Verwerfen"},
        {17, u"Aktiv"},
        {18, u"dy"},
        {19, u"dz"},
        {20, u"Nr."},
        {21, u"Photo"},
        {22, u"Redundanz 2"},
        {23, u"Redundanz 3\n"},
        {24, u"Abweich. X"},
        {25, u"Abweich. Y"},
        {26, u"Abweich. Z"},
        {27, u"Abweichung"},
        {28, u"Messungen"},
        {29, u"Status"},
        {30, u"X"},
        {31, u"Name"},
        {32, u"Y"},
        {33, u"Z"},
        {34, u"Kamera"},
        {35, u"Code"},
        {37, u"Kodierung"},
        {38, u"Akzept."},
        {39, u"Sy"},
        {40, u"Sz"},
        {41, u"Redundanz"},
    };
}
