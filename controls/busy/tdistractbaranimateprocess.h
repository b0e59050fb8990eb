#pragma once

#include <QRandomGenerator>

class DistractBarState;

//! One way of moving the busy bar's lights; the bar calls InitProcess when the animation
//! starts or the bar count changes, Process on each step and EndProcess when it stops.
class TDistractBarAnimateProcess
{
public:
    explicit TDistractBarAnimateProcess(DistractBarState &bar) : FBar(bar) {}
    virtual ~TDistractBarAnimateProcess() = default;

    virtual void InitProcess() {}
    virtual void Process() {}
    //! Switches every bar off.
    virtual void EndProcess();

protected:
    DistractBarState &FBar;
};

//! One light running from the first bar to the last.
class TDBAProcessToLeft : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    int FSelected = 0;
};

//! One light running from the last bar to the first.
class TDBAProcessToRight : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    int FSelected = 0;
};

//! One light going back and forth.
class TDBAProcessBounce : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    int FSelected = 0;
    bool FGoingLeft = true;
};

//! Two lights crossing from both ends.
class TDBAProcessDouble : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    int FSelectedL = 0;
    int FSelectedR = 0;
};

//! A random set of lights on every step.
class TDBAProcessRandom : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    QRandomGenerator FRandom;
};

//! Fills from the first bar to the last, then empties in the same order.
class TDBAProcessFillLeft : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    bool FEnabling = true;
    int FSelected = 0;
};

//! Fills from the last bar to the first, then empties in the same order.
class TDBAProcessFillRight : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    bool FEnabling = true;
    int FSelected = 0;
};

//! Fills upwards, empties downwards, fills downwards, empties upwards.
class TDBAProcessFillBounce : public TDistractBarAnimateProcess
{
public:
    using TDistractBarAnimateProcess::TDistractBarAnimateProcess;
    void InitProcess() override;
    void Process() override;

private:
    bool FEnabling = true;
    int FSelected = 0;
    bool FGoingLeft = true;
};
