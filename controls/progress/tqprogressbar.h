#pragma once

#include "controls/progress/progressbarmodel.h"

#include <QWidget>

//! The painted progress bar of the progress window: a gradient, optionally shaded as a
//! cylinder and cut into blocks, inside a frame, with the percentage as its caption.
class TQProgressBar : public QWidget
{
    Q_OBJECT

public:
    using TColor = wincolor::TColor;

    explicit TQProgressBar(QWidget *parent = nullptr);

    //! The geometry, tables and caption state, for whoever needs to look inside.
    const ProgressBarModel &model() const { return m_model; }

    ProgressBarModel::Orientation orientation() const { return m_model.orientation(); }
    void setOrientation(ProgressBarModel::Orientation value);
    void setBarKind(ProgressBarModel::BarKind value);
    void setBarLook(ProgressBarModel::BarLook value);
    void setRoundCorner(bool value);
    void setBackgroundColor(TColor value);
    void setBarColor(TColor value);
    void setStartColor(TColor value);
    void setFinalColor(TColor value);
    void setShowInactivePos(bool value);
    void setInvertInactPos(bool value);
    void setInactivePosColor(TColor value);
    void setShaped(bool value);
    void setShapeColor(TColor value);
    void setBlockSize(int value);
    void setSpaceSize(int value);
    void setShowFullBlock(bool value);
    int maximum() const { return m_model.maximum(); }
    void setMaximum(int value);
    int position() const { return m_model.position(); }
    void setPosition(int value);
    void StepIt();
    void setHideOnTerminate(bool value) { m_model.setHideOnTerminate(value); }
    QString caption() const { return m_model.caption(); }
    void setCaption(const QString &value);
    void setCaptionAlign(ProgressBarModel::Alignment value);
    void setAutoCaption(bool value);
    void setAutoHint(bool value) { m_model.setAutoHint(value); }
    void setShowPosAsPct(bool value) { m_model.setShowPosAsPct(value); }
    //! The caption font and its colour (a Windows colour value).
    void setCaptionFont(const QFont &font, TColor color);
    TColor fontColor() const { return m_fontColor; }

    void LockInits() { m_model.lockInits(); }
    void UnlockInits();

    //! The whole control as painted, for tests and screenshots.
    QImage render();

    QSize sizeHint() const override { return QSize(m_model.width(), m_model.height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void measureWithFont();
    //! A hidden widget gets its resize event only when shown: catch the model up before use.
    void syncSize();

    ProgressBarModel m_model;
    QFont m_font;
    TColor m_fontColor = wincolor::clWindowText;
};
