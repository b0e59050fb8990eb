#pragma once

#include "platform/report/designer/designersettings.h"
#include "platform/report/model/band.h"
#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace report {
class DataSet;
class DataSetRegistry;
class QueryDataSetFactory;
}

namespace report::designer {

class DataSetPanel;
class DesignerCanvas;
class DesignerDocument;
class ExpressionDialog;
class FieldCatalog;
class LayoutTree;
class CanvasRuler;
class PropertyInspector;
class QueryDialog;

//! The run-time report designer: page canvas, dataset list, layout tree and property inspector,
//! with the file, edit, insert, band, alignment and "Consultas" actions (found by object name).
//! It edits a layout loaded from the caller's blob or a ".QR2" file; "Guardar" puts the text back
//! into the blob, which the caller then stores.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    //! offered: the datasets the caller offers (AvailableDatasetNames), not owned;
    //! queries: runs the layout's own SELECTs on the session database (may be null: no "Consultas").
    DesignerWindow(const DesignerSettings &settings, const DataSetRegistry *offered, QueryDataSetFactory *queries,
                   QWidget *parent = nullptr);
    ~DesignerWindow() override;

    DesignerDocument *document() const { return m_doc; }
    DesignerCanvas *canvas() const { return m_canvas; }
    DataSetPanel *dataSetPanel() const { return m_dataSets; }
    LayoutTree *layoutTree() const { return m_tree; }
    PropertyInspector *inspector() const { return m_inspector; }
    FieldCatalog *catalog() const { return m_catalog.get(); }
    //! An action by its object name ("bandaDetalle", "deshacer", "guardar", ...); null when unknown.
    QAction *action(const QString &objectName) const;

    //! Loads the blob's text (an empty blob starts a new listing); runs the after-load hook on success.
    bool loadBlob(const QByteArray &bytes, QString *error = nullptr);
    bool loadFile(const QString &fileName, QString *error = nullptr, bool runAfterLoad = true);
    bool saveFile(const QString &fileName, QString *error = nullptr) const;
    //! Runs after every successful load (the caller's export, import and master dataset).
    void setAfterLoad(std::function<void(DesignerWindow &)> hook) { m_afterLoad = std::move(hook); }

    //! The layout text as last saved with "Guardar", and whether it was saved at all.
    QByteArray blob() const { return m_blob; }
    bool blobSaved() const { return m_blobSaved; }

    //! The dataset that drives the detail band in the preview (DataSetPrincipalListado).
    void setMasterDataSet(DataSet *master) { m_master = master; }

    //! Prepares the layout's pages with the offered datasets, as the preview shows them.
    std::shared_ptr<const PreparedPages> preparePages(QString *error = nullptr);

    // Seams for the program's dialogs (and for tests): file names, notices, questions, preview.
    void setFileChooser(std::function<QString(bool save)> chooser) { m_chooseFile = std::move(chooser); }
    //! The picture file a picture control loads ("Cargar imagen..."); empty: cancelled.
    void setPictureChooser(std::function<QString()> chooser) { m_choosePicture = std::move(chooser); }
    //! The expression a new group starts from (the fields list is offered); empty: cancelled.
    void setGroupExpressionChooser(std::function<QString()> chooser) { m_chooseGroup = std::move(chooser); }
    void setNotifier(std::function<void(const QString &)> notify) { m_notify = std::move(notify); }
    //! Questions answer QMessageBox::Yes, No or Cancel.
    void setQuestioner(std::function<int(const QString &)> ask) { m_ask = std::move(ask); }
    //! Shows the prepared pages: the program's preview window plugs in here; without one the
    //! designer's own preview shows them.
    void setPreviewHandler(std::function<void(std::shared_ptr<const PreparedPages>)> show) { m_showPreview = std::move(show); }
    //! Reports the preview's preparation (percent); answering false cancels it. By default a
    //! progress window with "Cancelar".
    void setProgress(std::function<bool(int percent)> progress) { m_progress = std::move(progress); }

    // The designer's commands, as its menus run them once their dialogs have answered.
    //! A group: its header with the expression and its footer, linked, as one undo step.
    bool addGroup(const QString &expression);
    //! A band of any kind; headers and footers of a group or sub-detail are tied to the selected one.
    bool addBand(BandKind kind);
    //! Removes the selected band (or the band of the selected controls), asking first when it has controls.
    bool removeBand();
    //! Loads a picture file into a picture control; the picture is kept in the layout.
    bool loadPicture(const QString &itemName, const QString &fileName);
    //! Places the company logo (the settings' dataset and field) in the selected band.
    bool insertCompanyLogo();
    //! Renames a layout query and every reference to it: controls, bands, expressions, print
    //! conditions, group expressions, query parameters and the master dataset.
    bool renameQuery(const QString &from, const QString &to);
    //! "Abrir fichero...": asks first when there are unsaved changes.
    void openFromFile();
    //! Prepares the pages with progress and cancel and hands them to the preview.
    void preview();
    //! Bands that cannot print as they stand, with the reason (also shown in the status bar).
    QStringList bandProblems() const;

    //! The "Consultas" dialog while it is open.
    QueryDialog *queryDialog() const { return m_queryDialog; }
    //! The expression editor while it is open.
    ExpressionDialog *expressionDialog() const { return m_expressionDialog; }

signals:
    //! "Guardar" put the layout text into the blob.
    void blobSavedTo(const QByteArray &bytes);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addAction(QMenu *menu, const QString &text, const char *name, const QKeySequence &shortcut = {});
    void buildActions();
    void updateActions();
    void afterLoad();
    void notify(const QString &text);

    void saveToBlob();
    void saveToChosenFile();
    void pageSetup();
    void editAfterInsert();
    void askGroup();
    void choosePicture();
    void chooseGrid();
    void alignToBand(int how);
    void restack(bool toFront);
    void showProblems();
    bool askToKeepChanges();
    void removeSelection();
    void copySelection();
    void paste();
    void align(int how);
    void editExpression(const QString &itemName);
    void insertCalculatedField();
    void openQueryDialog(int index);
    void removeQuery();
    void renameDataSet(const QString &from, const QString &to);

    DesignerSettings m_settings;
    const DataSetRegistry *m_offered;
    QueryDataSetFactory *m_queries;
    DataSet *m_master = nullptr;
    DesignerDocument *m_doc;
    std::unique_ptr<FieldCatalog> m_catalog;
    DesignerCanvas *m_canvas;
    QScrollArea *m_scroll;
    CanvasRuler *m_hRuler;
    CanvasRuler *m_vRuler;
    QLabel *m_problems;
    DataSetPanel *m_dataSets;
    LayoutTree *m_tree;
    PropertyInspector *m_inspector;
    QueryDialog *m_queryDialog = nullptr;
    ExpressionDialog *m_expressionDialog = nullptr;
    QByteArray m_blob;
    bool m_blobSaved = false;
    std::function<void(DesignerWindow &)> m_afterLoad;
    std::function<QString(bool)> m_chooseFile;
    std::function<QString()> m_choosePicture;
    std::function<QString()> m_chooseGroup;
    std::function<bool(int)> m_progress;
    std::function<void(const QString &)> m_notify;
    std::function<int(const QString &)> m_ask;
    std::function<void(std::shared_ptr<const PreparedPages>)> m_showPreview;
};

} // namespace report::designer
