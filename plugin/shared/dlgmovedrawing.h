// The modeless dialog of the command "RovaCoordDef": three rows of a picked drawing point and
// the coordinates it shall receive, the transformation they define (shown and kept as the host
// matrix after every change), and OK to transform the whole drawing with it. OK and Abbrechen
// both end the command's point prompt by sending "cancel" and close the dialog. At most one
// instance exists in the process (modelessdialog.h); it deletes itself when its window is gone.
// Destroyed otherwise (DestroyInstance), it transforms nothing and sends nothing.
//
// The picked points and the typed targets are in the user coordinate system of the command (the
// one current when it started, SetUserSystem); at OK the matrix is applied in world coordinates
// through that system, so a picked point lands where its target was typed whatever system is
// current then. Without that system nothing is transformed.
#pragma once

#include "afxwin.h"
#include "calctrafo.h"
#include "hostconnector.h"
#include "modelessdialog.h"
#include "ovcoordedit.h"
#include "resource.h"

class CDlgMoveDrawing : public CModelessDialog<CDlgMoveDrawing> {
public:
    enum { IDD = IDD_MOVE_DRAWING };

    explicit CDlgMoveDrawing(CWnd* parent = nullptr);
    ~CDlgMoveDrawing() override;

    // A picked point for the current row (rows 1, 2, 3, then 1 again; a click into a picked
    // edit chooses the row), then the transformation anew.
    void AddDrawingPoint(const OvPoint& point);
    // The transformation from the rows as they stand: description, OK state, host matrix.
    void CalcTrafo();
    // Applies the transformation when OK was pressed, sends "cancel", destroys the window.
    virtual void CloseDialog();

    const HostMatrix& GetHostMatrix() const { return m_matrix; }
    // The user system of the command, as the matrix from its coordinates to world coordinates.
    void SetUserSystem(const HostUserSystem& system);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSetFocusActual1();
    afx_msg void OnSetFocusActual2();
    afx_msg void OnSetFocusActual3();
    DECLARE_MESSAGE_MAP()

private:
    // The matrix in world coordinates, through the command's user system; false without it.
    bool WorldMatrix(HostMatrix& world) const;

    COvCoordEdit m_picked[3];
    COvCoordEdit m_target[3];
    int m_slot = 0;
    HostMatrix m_matrix;
    BYTE m_apply = 0;
    HostUserSystem m_userSystem;
    bool m_hasUserSystem = false;
};
