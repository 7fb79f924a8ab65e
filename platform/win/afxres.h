// The ids of MFC's own resources that the system names: the framework's
// print strings. The layer carries their texts in a resource table of its
// own (registered first, so a module's table of the same id comes before it
// only through the current resource handle):
//   AFX_IDS_PREVIEWPAGEDESC "Page %u\nPages %u-%u\n"
//   AFX_IDS_PRINTDEFAULTEXT "pdf"
//   AFX_IDS_PRINTDEFAULT    "Output.pdf"
//   AFX_IDS_PRINTFILTER     "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"
//   AFX_IDS_PRINTCAPTION    "Print to File"
#pragma once

#include "windef.h"

constexpr UINT AFX_IDS_PREVIEWPAGEDESC = 0xF044;
constexpr UINT AFX_IDS_PRINTDEFAULTEXT = 0xF045;
constexpr UINT AFX_IDS_PRINTDEFAULT = 0xF046;
constexpr UINT AFX_IDS_PRINTFILTER = 0xF047;
constexpr UINT AFX_IDS_PRINTCAPTION = 0xF048;
