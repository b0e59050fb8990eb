#pragma once

#include "platform/report/model/datasetregistry.h"
#include "platform/report/model/layout.h"
#include "platform/report/render/preparedpages.h"
#include "platform/text/formatsettings.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace report {

class RendererPrivate;

//! What code sees just before a band prints: it may change an item's text, hide items or skip the band.
class BandPrintEvent
{
public:
    QString bandName() const;
    int pageNumber() const;
    void setText(const QString &itemName, const QString &text);  //!< prints this text instead
    void setVisible(const QString &itemName, bool visible);
    //! The picture an image item prints from now on (a chart drawn by the report's code).
    void setPicture(const QString &itemName, const QImage &picture);
    void skipBand() { m_skip = true; }

private:
    friend class RendererPrivate;
    RendererPrivate *m_renderer = nullptr;
    void *m_band = nullptr;
    bool m_skip = false;
};

//! The pre-renderer: walks a layout's bands over its datasets and produces prepared pages.
//! Pages come out one by one (page-ready and progress callbacks); "page n of m" of system data is
//! patched at the end. A layout whose expressions read PAGECOUNT is laid out twice: a first pass only
//! counts pages (no callbacks, but band hooks run), the second prints with the real count.
class Renderer
{
public:
    explicit Renderer(const Layout &layout);
    ~Renderer();

    void setDataSets(const DataSetRegistry *registry);
    //! The dataset that drives the detail band; overrides the one the layout names.
    void setMasterDataSet(DataSet *master);
    void setQueryFactory(QueryDataSetFactory *factory);
    //! Separators and date patterns (default: the program's settings when the renderer is made).
    void setFormatSettings(const text::FormatSettings &fs);
    void setNow(const QDateTime &now);  //!< the date and time the report prints (default: the clock)
    void setTitle(const QString &title);
    //! Code run before a band prints (fixed reports fill their totals this way).
    void setBandHook(const QString &bandName, std::function<void(BandPrintEvent &)> hook);

    void onPageReady(std::function<void(int pageIndex)> callback);
    void onProgress(std::function<void(int percent)> callback);
    //! Stops the run at the next row; safe to call from a callback or another thread.
    void cancel();
    bool wasCancelled() const;

    //! Renders into pages; false with a Spanish message when the layout cannot run.
    //! A cancelled run returns true with the pages made so far.
    bool run(PreparedPages *pages, QString *error = nullptr);

private:
    std::unique_ptr<RendererPrivate> d;
};

} // namespace report
