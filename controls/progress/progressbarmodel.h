#pragma once

#include "controls/common/wincolor.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QImage;
class QLocale;

//! Everything the painted progress bar computes, without a widget: its geometry, the drawn
//! length for a position, the block layout, the colour tables and the pixels of the bar.
class ProgressBarModel
{
public:
    using TColor = wincolor::TColor;
    using TCLRArray = std::vector<TColor>;
    enum class BarKind { bkFlat, bkCylinder };
    enum class BarLook { blMetal, blGlass };
    enum class Orientation { boHorizontal, boVertical };
    enum class Alignment { Left, Right, Center };
    //! One pixel along the bar: inside a block or not, and where that block ends.
    struct BlockDescr
    {
        bool inBlock = false;
        int blockEnd = 0;
    };
    //! Width and height of a text in the caption font.
    using TextMeasure = std::function<QSize(const QString &)>;

    ProgressBarModel();

    // Geometry.
    int width() const { return m_width; }
    int height() const { return m_height; }
    //! Recomputes the margins, and unless locked the blocks, tables and drawn length.
    void resize(int width, int height);
    int internalBorder() const { return fInternalBorder; }
    int borderSize() const { return fBorderSize; }
    int usableLength() const { return fUSefullDrawSpace; }
    int minVisiblePosition() const { return fMinVisPos; }
    //! Pixels across the bar.
    int thickness() const;
    //! Drawn length in pixels.
    int drawnLength() const { return fPosition; }

    // Properties.
    Orientation orientation() const { return fOrientation; }
    void setOrientation(Orientation value);
    BarKind barKind() const { return fBarKind; }
    void setBarKind(BarKind value);
    BarLook barLook() const { return fBarLook; }
    void setBarLook(BarLook value);
    bool roundCorner() const { return fCorner > 0; }
    void setRoundCorner(bool value) { fCorner = value ? 5 : 0; }
    int corner() const { return fCorner; }
    TColor backgroundColor() const { return fBkgClr; }
    void setBackgroundColor(TColor value) { fBkgClr = value; }
    TColor barColor() const { return fStartClr; }
    void setBarColor(TColor value);
    TColor startColor() const { return fStartClr; }
    void setStartColor(TColor value);
    TColor finalColor() const { return fFinalClr; }
    void setFinalColor(TColor value);
    bool showInactivePos() const { return fShowInactPos; }
    void setShowInactivePos(bool value);
    bool invertInactPos() const { return fInvInactPos; }
    void setInvertInactPos(bool value);
    TColor inactivePosColor() const { return fInactPosClr; }
    void setInactivePosColor(TColor value);
    bool shaped() const { return fHasShape; }
    void setShaped(bool value) { fHasShape = value; }
    TColor shapeColor() const { return fShapeClr; }
    void setShapeColor(TColor value) { fShapeClr = value; }
    int blockSize() const { return fBlockSize; }
    void setBlockSize(int value);
    int spaceSize() const { return fSpaceSize; }
    void setSpaceSize(int value);
    bool showFullBlock() const { return fFullBlock; }
    void setShowFullBlock(bool value);
    bool byBlock() const { return fByBlock; }
    int maximum() const { return fMaxPos; }
    void setMaximum(int value) { fMaxPos = value < 0 ? 0 : value; }
    //! Last position written (not limited to the maximum).
    int position() const { return fUserPos; }
    //! Returns true when the bar must hide (hideOnTerminate and the maximum reached).
    bool setPosition(int value);
    bool stepIt() { return setPosition(fUserPos + 1); }
    double percentage() const { return fUSerPosPct; }
    bool hideOnTerminate() const { return fHideOnTerm; }
    void setHideOnTerminate(bool value) { fHideOnTerm = value; }

    // Caption.
    QString caption() const { return fCaption; }
    void setCaption(const QString &value);
    bool hasCaption() const { return fHasCaption; }
    Alignment captionAlign() const { return fCapAlign; }
    void setCaptionAlign(Alignment value);
    QPoint captionPos() const { return fCapPos; }
    void setTextMeasure(TextMeasure measure);
    bool autoCaption() const { return fCaptionOvr; }
    void setAutoCaption(bool value);
    bool autoHint() const { return fHintOvr; }
    void setAutoHint(bool value) { fHintOvr = value; }
    bool showPosAsPct() const { return fShowPosAsPct; }
    void setShowPosAsPct(bool value) { fShowPosAsPct = value; }
    //! The automatic caption: "20%", "33.33%" (locale separators) or the last position.
    QString autoCaptionText(const QLocale &locale) const;
    //! The automatic hint after the last position write, empty when there is none.
    QString hint() const { return m_hint; }
    //! The caption colour: on the empty part (50 % or less) the font colour XOR the background.
    TColor captionColor(TColor fontColor) const;

    // Tables.
    void lockInits() { fInitsLocked = true; }
    void unlockInits();
    TColor baseColor(int i) const;
    const std::vector<TCLRArray> &barTable() const { return fPixDescr; }
    const TCLRArray &inactiveColumn() const { return fInactDescr; }
    const std::vector<BlockDescr> &blocks() const { return fPosDescr; }

    //! Writes the bar's pixels into an image of the control's size (frame and caption are
    //! the widget's).
    void paintBar(QImage &image) const;

private:
    void computeMargins();
    void buildTables();
    void buildBlocks();
    void placeCaption();
    void recomputeDrawnLength();
    TCLRArray cylinderColumn(TColor color, int n) const;

    int m_width = 64;
    int m_height = 16;
    TextMeasure m_measure;
    QString m_hint;

    std::vector<BlockDescr> fPosDescr;
    std::vector<TCLRArray> fPixDescr;
    TCLRArray fInactDescr;
    bool fInitsLocked = false;
    BarKind fBarKind = BarKind::bkFlat;
    BarLook fBarLook = BarLook::blMetal;
    Orientation fOrientation = Orientation::boHorizontal;
    int fInternalBorder = 2;
    int fUSefullDrawSpace = 0;
    int fBorderSize = 4;
    bool fHasShape = true;
    TColor fShapeClr = 7617536;
    int fCorner = 5;
    TColor fStartClr = 65280;
    TColor fFinalClr = 65280;
    TColor fBkgClr = wincolor::clWhite;
    bool fMonoClr = true;
    bool fInvInactPos = false;
    bool fShowInactPos = false;
    TColor fInactPosClr = 8421504;
    double fUSerPosPct = 0.0;
    int fUserPos = 0;
    int fPosition = 0;
    int fMinVisPos = 5;
    int fMaxPos = 100;
    bool fByBlock = false;
    bool fFullBlock = false;
    int fSpaceSize = 0;
    int fBlockSize = 0;
    bool fHideOnTerm = false;
    QString fCaption;
    Alignment fCapAlign = Alignment::Left;
    QPoint fCapPos;
    bool fHasCaption = false;
    bool fShowPosAsPct = false;
    bool fCaptionOvr = false;
    bool fHintOvr = false;
};
