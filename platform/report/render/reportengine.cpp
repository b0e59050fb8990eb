#include "platform/report/render/reportengine.h"

namespace report {

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

bool ReportEngine::loadFromBlob(const QByteArray &bytes, QString *error)
{
    Layout l;
    ReadError readError;
    if (!l.read(bytes, &readError)) {
        if (error)
            *error = readError.message;
        return false;
    }
    // an expression the engine cannot run is refused now, not when the report runs
    if (!l.checkExpressions(error))
        return false;
    m_layout = std::move(l);
    m_pages.reset();
    if (m_afterLoad)
        m_afterLoad(*this);
    return true;
}

bool ReportEngine::loadFromFile(const QString &fileName, QString *error)
{
    Layout l;
    ReadError readError;
    if (!l.load(fileName, &readError)) {
        if (error)
            *error = readError.message;
        return false;
    }
    // an expression the engine cannot run is refused now, not when the report runs
    if (!l.checkExpressions(error))
        return false;
    m_layout = std::move(l);
    m_pages.reset();
    if (m_afterLoad)
        m_afterLoad(*this);
    return true;
}

bool ReportEngine::saveToFile(const QString &fileName, QString *error) const
{
    return m_layout.save(fileName, error);
}

QByteArray ReportEngine::layoutText() const
{
    return m_layout.write();
}

void ReportEngine::setAfterLoad(std::function<void(ReportEngine &)> hook)
{
    m_afterLoad = std::move(hook);
}

void ReportEngine::setBandHook(const QString &bandName, std::function<void(BandPrintEvent &)> hook)
{
    m_hooks[bandName.toLower()] = std::move(hook);
}

void ReportEngine::cancel()
{
    const std::lock_guard<std::mutex> lock(m_runLock);
    if (m_renderer)
        m_renderer->cancel();
}

bool ReportEngine::isPreparing() const
{
    const std::lock_guard<std::mutex> lock(m_runLock);
    return m_renderer != nullptr;
}

bool ReportEngine::prepare(QString *error)
{
    auto pages = std::make_shared<PreparedPages>();
    Renderer renderer(m_layout);
    renderer.setDataSets(&m_registry);
    renderer.setMasterDataSet(m_master);
    renderer.setQueryFactory(m_factory);
    for (const auto &[name, hook] : m_hooks)
        renderer.setBandHook(name, hook);
    // the preview shows pages while they are made: publish the document before the first page is ready
    m_pages = pages;
    if (m_pageReady)
        renderer.onPageReady(m_pageReady);
    if (m_progress)
        renderer.onProgress(m_progress);
    {
        const std::lock_guard<std::mutex> lock(m_runLock);
        m_renderer = &renderer;
    }
    bool ok = false;
    try {
        ok = renderer.run(pages.get(), error);
    } catch (const std::exception &e) {
        // a dataset that fails while read (a lost connection, a fetch error) ends the run with its reason
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    {
        const std::lock_guard<std::mutex> lock(m_runLock);
        m_renderer = nullptr;
    }
    if (!ok)
        m_pages.reset();
    return ok;
}

bool ReportEngine::print(const PrintOptions &options, QString *error)
{
    if (!m_pages && !prepare(error))
        return false;
    PrintOptions o = options;
    if (o.documentName.isEmpty())
        o.documentName = m_pages->title;
    return PrintJob::print(*m_pages, o, error);
}

PageExport::Result ReportEngine::exportTo(const QString &fileName, QString *error)
{
    if (!m_pages && !prepare(error))
        return PageExport::Result::Failed;
    return PageExport::save(*m_pages, fileName, error);
}

} // namespace report
