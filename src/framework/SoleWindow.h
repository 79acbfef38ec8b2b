#pragma once

#include <QString>

// A window that copies the files every other window would hold open (the backup and the
// restore) works only while it is the program's one window beside the frame, and keeps it so
// for as long as it copies: the frame starts no window meanwhile.
namespace nidora::framework {

// Whether a logical thread other than the frame's (1) and the caller's runs: another window, a
// report, the splash.
bool otherWindowsRunning();

// While one is alive the frame starts no other window: it shows the hold's text instead.
class SoleWindowHold {
public:
    explicit SoleWindowHold(QString refusal);
    ~SoleWindowHold();
    SoleWindowHold(const SoleWindowHold&) = delete;
    SoleWindowHold& operator=(const SoleWindowHold&) = delete;

private:
    QString previous_;
};

// The text of the hold in force; empty when none is.
QString soleWindowRefusal();

} // namespace nidora::framework
