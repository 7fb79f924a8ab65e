// Resource ids of the first module.
#pragma once

#define IDD_MOVE_DRAWING 4000
#define IDC_PICKED_1 4005
#define IDC_TARGET_1 4006
#define IDC_PICKED_2 4007
#define IDC_TARGET_2 4008
#define IDC_PICKED_3 4009
#define IDC_TARGET_3 4010
#define IDC_USE_1 4011
#define IDC_USE_2 4012
#define IDC_USE_3 4013
#define IDC_DESCRIPTION 4014
#define IDC_SCALE 4015

// The pick-points dialog.
#define IDD_PICK_POINTS 4001
#define IDC_POINT_LIST 4000
#define IDC_POINT_NAME 4001
#define IDC_SAVE_AS 4002
#define IDC_NAME_SPIN 4004

// The first module's toolbar (the second has none): the toolbar and its bitmap, and its two
// buttons' commands, whose strings are their status texts and tool tips.
#define IDR_ROVA_TOOLBAR 4008
#define ID_ROVA_COORDDEF 40001
#define ID_ROVA_PTPICK 40002

// The new-version notice and the hand cursor of its link.
#define IDC_HAND_CURSOR 4006
#define IDD_NEW_VERSION 4007
#define IDC_DOWNLOAD_LINK 4020
