#pragma once

#include "platform/report/model/datasetregistry.h"
#include "platform/report/model/layout.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/printjob.h"
#include "platform/report/render/renderer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace report {

//! What the program holds to print a listing: a layout loaded from its blob or a file, the datasets
//! offered to it, and the prepared pages that preview, printer and files consume.
class ReportEngine
{
public:
    ReportEngine();
    ~ReportEngine();

    //! Loads a layout text (the blob's bytes); the after-load hook runs on success.
    //! A text that is not ours, or one with an expression that cannot run (an unknown function,
    //! a wrong number of arguments), is refused and the loaded layout stays as it was. What the
    //! load kept without using is in loadWarnings().
    bool loadFromBlob(const QByteArray &bytes, QString *error = nullptr);
    bool loadFromFile(const QString &fileName, QString *error = nullptr);
    bool saveToFile(const QString &fileName, QString *error = nullptr) const;
    QByteArray layoutText() const;
    //! What the last load met and keeps without printing (bands of an unknown type), to be said.
    const QStringList &loadWarnings() const { return m_layout.readWarnings(); }
    //! Runs after every successful load (export, import, choosing the master dataset).
    void setAfterLoad(std::function<void(ReportEngine &)> hook);
    Layout &layout() { return m_layout; }
    const Layout &layout() const { return m_layout; }

    //! The dataset names offered to the layout (AvailableDatasetNames), in the order offered.
    QStringList availableDatasetNames() const { return m_registry.availableDatasetNames(); }
    void clearAvailableDatasets() { m_registry.clear(); }
    void offerDataSet(const QString &name, DataSet *dataSet) { m_registry.add(name, dataSet); }
    const DataSetRegistry &dataSets() const { return m_registry; }
    void setMasterDataSet(DataSet *master) { m_master = master; }
    DataSet *masterDataSet() const { return m_master; }
    void setQueryFactory(QueryDataSetFactory *factory) { m_factory = factory; }
    void setBandHook(const QString &bandName, std::function<void(BandPrintEvent &)> hook);

    void onPageReady(std::function<void(int pageIndex)> callback) { m_pageReady = std::move(callback); }
    void onProgress(std::function<void(int percent)> callback) { m_progress = std::move(callback); }
    //! Stops a preparation under way (the preview's "Cancelar"); safe from any thread.
    void cancel();
    bool isPreparing() const;

    //! Prepares the pages afresh; false with the reason when the layout cannot run.
    bool prepare(QString *error = nullptr);
    //! The prepared pages, shared with whoever shows them; null before the first preparation.
    std::shared_ptr<const PreparedPages> pages() const { return m_pages; }
    //! Forgets the prepared pages, so the next use prepares new ones.
    void discardPages() { m_pages.reset(); }

    //! Prepares when needed and prints; copies below 1 print one copy.
    bool print(const PrintOptions &options, QString *error = nullptr);
    //! Prepares when needed and saves by the file's extension.
    PageExport::Result exportTo(const QString &fileName, QString *error = nullptr);

private:
    Layout m_layout;
    DataSetRegistry m_registry;
    DataSet *m_master = nullptr;
    QueryDataSetFactory *m_factory = nullptr;
    std::function<void(ReportEngine &)> m_afterLoad;
    std::map<QString, std::function<void(BandPrintEvent &)>> m_hooks;
    std::function<void(int)> m_pageReady;
    std::function<void(int)> m_progress;
    std::shared_ptr<PreparedPages> m_pages;
    // the run under way, reached by cancel() from another thread: set and cleared under the lock
    mutable std::mutex m_runLock;
    Renderer *m_renderer = nullptr;
};

} // namespace report
