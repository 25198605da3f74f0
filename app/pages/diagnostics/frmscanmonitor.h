// frmScanMonitor: the live scan monitor (tree key "ScannerMonitor").
//
// While it is the shown page the receive dispatcher hands it every frame that
// arrives outside an exchange (UpdateParam): status lamps (DIAGLED), read
// statistics and the gauge (DIAGREADSTAT), decoded codes (DIAGBARCODE) and
// the monitored port's messages (MONITOR) in two lists, the belt speed
// (DIAGSPEED). The page switches the scanner's diagnostic output with
// DIAGENABLE (on activation, the port buttons and the lists' popup menus)
// and off again with "00" when it is left; either list can be logged to a
// file of its own. It holds no parameters.
//
// Written in two files: frmscanmonitor.cpp (controls and display) and
// scanmonitorswitches.cpp (DIAGENABLE, popup menus, log files, activation
// and leaving).
#pragma once

#include "common/pageform.h"

#include <QColor>
#include <QPointer>

class FlashLED;
class Gauges;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QRadioButton;
class QSlider;

class frmScanMonitor : public PageForm {
    Q_OBJECT
public:
    explicit frmScanMonitor(QWidget* parent);
    ~frmScanMonitor() override;

    UnloadPolicy Policy() const override { return UnloadPolicy::NoValues; }

    // One diagnostic frame: Cmd exactly "DIAGLED", "DIAGREADSTAT",
    // "DIAGBARCODE", "MONITOR" or "DIAGSPEED"; any other name is ignored.
    void UpdateParam(const QString& cmd, const QString& value);

    // Popup menu of RevText (decoded codes).
    void mnuPopupClear_Click();
    void mnuPopupStart_Click();
    void mnuPopupStop_Click();
    void mnuPopupStartLogging_Click();
    void mnuPopupStopLogging_Click();
    // Popup menu of MsgMonitorList (the monitored port's messages).
    void mnuPopupClear2_Click();
    void mnuPopupStart2_Click();
    void mnuPopupStop2_Click();
    void mnuPopupStartLogging2_Click();
    void mnuPopupStopLogging2_Click();
    // A port button was selected (by the user or at load).
    void WhatMsgOpt_Click(int index);

    // The background a list shows (white, yellow while logged lines arrive).
    static QColor ListBackColor(const QListWidget* list);
    // Diagnostic frames shown so far, and the last one as NAME=VALUE.
    qint64 FramesShown() const { return m_framesShown; }
    QString LastMessage() const { return m_lastMessage; }

    // Controls, named as drawn.
    QGroupBox* StatusLEDFrame = nullptr;
    QGroupBox* ReadStatusFrame = nullptr;
    QGroupBox* MsgFrame = nullptr;
    QGroupBox* TrackFrame = nullptr;
    QGroupBox* MessageMonitor = nullptr;
    FlashLED* StatusLED = nullptr;
    FlashLED* TriggerLED = nullptr;
    FlashLED* GoodLED = nullptr;
    FlashLED* MultiCodeLED = nullptr;
    FlashLED* MatchLED = nullptr;
    FlashLED* NetworkLED = nullptr;
    FlashLED* IO1LED = nullptr;
    FlashLED* IO2LED = nullptr;
    FlashLED* IO3LED = nullptr;
    FlashLED* IO4LED = nullptr;
    FlashLED* LaserLED[4] = {};      // Laser1LED .. Laser4LED
    Gauges* QualityGauge = nullptr;
    QLabel* ScanCodeTxt = nullptr;
    QLabel* CodeQualTxt[4] = {};
    QSlider* CodePosiSlider = nullptr;
    QLabel* CodePosiLabel = nullptr;
    QListWidget* RevText = nullptr;
    QListWidget* MsgMonitorList = nullptr;
    QLabel* BeltSpdTxt = nullptr;
    QLabel* BoxLenTxt = nullptr;
    QLabel* CodePosTxt = nullptr;
    QLabel* ScanTrigTxt = nullptr;
    QRadioButton* WhatMsgOpt[5] = {};

    // The two popup menus and their items.
    QMenu* PopMenu1 = nullptr;
    QMenu* PopMenu2 = nullptr;
    QAction* mnuPopupClear = nullptr;
    QAction* mnuPopupStart = nullptr;
    QAction* mnuPopupStop = nullptr;
    QAction* mnuPopupStartLogging = nullptr;
    QAction* mnuPopupStopLogging = nullptr;
    QAction* mnuPopupClear2 = nullptr;
    QAction* mnuPopupStart2 = nullptr;
    QAction* mnuPopupStop2 = nullptr;
    QAction* mnuPopupStartLogging2 = nullptr;
    QAction* mnuPopupStopLogging2 = nullptr;

protected:
    void OnFormLoaded() override;
    void OnActivate() override;
    void OnUnloaded() override;

private:
    void BuildControls();
    void BuildMenus();
    void ShowStatusLeds(int32_t bits);
    void ShowReadStatus(const QString& msg);
    void AppendLine(QListWidget* list, int16_t logFile, const QString& value);
    void ResetMonitorState(bool monitorOn);
    void SendDiagEnable(int v);
    void SetItems(int menu, int clear, int start, int stop, int startLog, int stopLog);
    void StartLogging(bool messages);
    void StopLogging(bool messages);

    qint64 m_framesShown = 0;
    QString m_lastMessage;
    bool m_leaving = false;
};
