// The main window's data loading: CGH matrices, expression matrices, the gene-feature cache,
// dropped files, and the track switches these loads turn on.
#include "cghmatrixfile.h"
#include "cghtransforms.h"
#include "dialoghooks.h"
#include "droppedfiles.h"
#include "expressionmatrix.h"
#include "featureextraction.h"
#include "filedrop.h"
#include "genefeatures.h"
#include "grouptests.h"
#include "infotext.h"
#include "mainwindow.h"
#include "menuitems.h"
#include "menutoggle.h"
#include "progressscope.h"
#include "records.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

// Gene-track switches use this so that only the active window (or, when no window is active, any
// window) repaints.
bool TfQuorbelView::IsActiveForm() const {
    return isActiveWindow() || QApplication::activeWindow() == nullptr;
}

// Takes a snapshot of DataVersion at the start of the scope; the destructor compares against this
// snapshot.
TfQuorbelView::LoadScope::LoadScope(TfQuorbelView& window, LoadedData kind)
    : window_(window), kind_(kind), version_(DataVersion) {}

// A load that failed before touching the data leaves the version unchanged, so DataLoaded is
// skipped.
TfQuorbelView::LoadScope::~LoadScope() {
    if (DataVersion != version_) window_.DataLoaded(kind_);
}

// Discards results that no longer match the data: a new CGH data set clears CGHStat and sets the
// test slot back to p-values, a new expression matrix clears ExpStat, and added or edited
// hybridisations clear nothing.
void TfQuorbelView::DataLoaded(LoadedData kind) {
    // Hybridisations added beside the tested ones leave the test of hybridisation 1 standing.
    if (kind == LoadedData::CGHDataSet) {
        ClearTestResults(CGHStat, 0.0f); // no CGH alpha before a CGH test
        // Also where a failed load freed the probes rather than replacing the data set.
        CGHData.TestSlot = TestSlotContent::PValues;
    } else if (kind == LoadedData::Expression) {
        ClearTestResults(ExpStat, 1.0f); // an untested matrix draws whole
    }
    // Both the main window and the detail viewer may have opened their own tools and histograms,
    // so each must follow the load; OtherInstance is null when no detail viewer exists.
    for (TfQuorbelView* w : {this, OtherInstance()}) {
        if (!w) continue;
        w->ToolFollowsLoad(kind);
        w->HistogramsFollowLoad(kind);
    }
}

// The load runs inside a ProgressScope, so MayStartCommand refuses other commands while it runs.
// The loader's report is logged whether or not the load succeeded, and an error also goes to the
// Info page and a stop box.
bool TfQuorbelView::LoadCGHMatrixFile(const QString& fileName) {
    const LoadScope follow(*this, LoadedData::CGHDataSet);
    const CGHMatrixLoad load = ProgressScope::Run(
        this, 1, QStringLiteral("Load CGH matrix ") + Quoted(QFileInfo(fileName).fileName()),
        QStringLiteral("Loading data..."), [&](ProgressScope& progress) {
            return LoadCGHMatrixDataSet(CGHData, fileName.toStdString(), progress.Sink());
        });
    InfoLog.AddLines(load.report);
    if (!load.ok) {
        Info(InfoLog, QString::fromStdString(load.error));
        ShowMessage(this, QString::fromStdString(load.error), QStringLiteral("Quorbel"),
                    MsgIcon::Stop);
    }
    return load.ok;
}

namespace {
// Copies the five reader settings (header rows and columns, and the chromosome, start and stop
// columns) from an entry into the heat map. The same helper applies the new settings and restores
// the old ones.
void SetReaderSettings(tHeatmap& heatmap, const ExpressionMatrixEntry& matrix) {
    heatmap.HeaderRows = matrix.HeaderRows;
    heatmap.HeaderCols = matrix.HeaderCols;
    heatmap.ChrColumn = matrix.ChrColumn;
    heatmap.StartColumn = matrix.StartColumn;
    heatmap.StopColumn = matrix.StopColumn;
}
} // namespace

bool TfQuorbelView::LoadExpressionMatrixFile(const ExpressionMatrixEntry& matrix) {
    const LoadScope follow(*this, LoadedData::Expression);
    // The reader takes the position columns from the heat map. The settings are stored at exit
    // and offered by the next load, so a layout that did not load must not stay.
    const ExpressionMatrixEntry working{{},
                                        ExpData.HeaderRows,
                                        ExpData.HeaderCols,
                                        ExpData.ChrColumn,
                                        ExpData.StartColumn,
                                        ExpData.StopColumn};
    SetReaderSettings(ExpData, matrix);
    std::string error, warning;
    const int genes = ProgressScope::Run(
        this, 1, QStringLiteral("Load expression matrix"), QStringLiteral("Loading data..."),
        [&](ProgressScope& progress) {
            return LoadExpressionMatrix(ExpData, matrix.File, matrix.HeaderRows, matrix.HeaderCols,
                                        error, progress.Sink(), &InfoLog, &warning);
        });
    // A negative gene count means failure. Zero genes still counts as loaded and keeps the new
    // settings.
    if (genes < 0) SetReaderSettings(ExpData, working);
    if (genes < 0 && !error.empty()) {
        Info(InfoLog, QString::fromStdString(error));
        ShowMessage(this, QString::fromStdString(error), QStringLiteral("Quorbel"), MsgIcon::Stop);
    }
    // Warnings are shown even when the load failed.
    if (!warning.empty()) ShowWarning(this, warning);
    return genes >= 0;
}

// Reads the gene-feature list from data/GeneList.cfl under ProgramFolder into FeatureLists[2]. A
// missing file is only noted on the Info page, and an unreadable one shows a stop box. A loaded
// file and a WrongMagic result both pass silently.
void TfQuorbelView::LoadGeneFeatureCache() {
    const QString file = ProgramFolder + QStringLiteral("data/GeneList.cfl");
    std::string error;
    switch (ReadFeatureCache(file.toStdString(), FeatureLists[2], 1, &InfoLog, error)) {
    case FeatureCacheStatus::Missing:
        Info(InfoLog, QStringLiteral("No gene-feature list ") + Quoted(file) +
                          QStringLiteral(": the map shows no genes."));
        break;
    case FeatureCacheStatus::Unreadable:
        ShowMessage(this, QString::fromStdString(error), QStringLiteral("Quorbel"), MsgIcon::Stop);
        break;
    case FeatureCacheStatus::Loaded:
    case FeatureCacheStatus::WrongMagic:
        break;
    }
}

// Toggles the CGH track. When the track is turned on, this also opens the CGH view tool, which
// does nothing if the tool is already open.
void TfQuorbelView::POM_CGH_ViewClick() {
    POM_CGH_View->setChecked(!POM_CGH_View->isChecked());
    // The names box is drawn on the map with the track; no second box over it.
    RepaintMap();
    if (POM_CGH_View->isChecked()) POM_CGH_ToolClick();
}

void TfQuorbelView::TB_CGHClick() {
    POM_CGH_ViewClick();
}

// Tag 1 means raw data and tag 2 processed data; any other tag unchecks both items but is still
// stored in DataType.
void TfQuorbelView::POM_CGH_DataType_Click(int tag) {
    POM_CGH_DataType_Raw->setChecked(tag == 1);
    POM_CGH_DataType_Processed->setChecked(tag == 2);
    CGHData.DataType = tag;
    BumpDataVersion();
    RepaintMap();
}

void TfQuorbelView::POM_Genes_ViewClick() {
    POM_Genes_View->setChecked(!POM_Genes_View->isChecked());
    // The check always toggles, but only the active form repaints at once.
    if (IsActiveForm()) RepaintMap();
}

void TfQuorbelView::TB_GenesClick() {
    POM_Genes_ViewClick();
}

void TfQuorbelView::POM_Gene_Click(int tag) {
    // POM_Gene is used at indices 1..5, so other tags are ignored.
    if (tag < 1 || tag > 5) return;
    POM_Gene[tag]->setChecked(!POM_Gene[tag]->isChecked());
    if (IsActiveForm()) RepaintMap();
}

void TfQuorbelView::POM_Genes_GeneNamesClick() {
    POM_Genes_GeneNames->setChecked(!POM_Genes_GeneNames->isChecked());
    if (IsActiveForm()) RepaintMap();
}

void TfQuorbelView::POM_GEHM_ViewClick() {
    // Unlike the gene switches, an inactive form changes nothing at all here.
    if (!IsActiveForm()) return;
    ExpData.ShowExpressionTrack = ExpData.ShowExpressionTrack ? 0 : 1;
    POM_GEHM_View->setChecked(ExpData.ShowExpressionTrack != 0);
    BumpDataVersion();
    RepaintMap();
}

void TfQuorbelView::TB_GEMatClick() {
    POM_GEHM_ViewClick();
}

void TfQuorbelView::dragEnterEvent(QDragEnterEvent* event) {
    AcceptFileDrag(event);
}

void TfQuorbelView::dropEvent(QDropEvent* event) {
    if (MayStartCommand()) FilesDropped(TakeDroppedFiles(event));
}

// After a successful load, unchecking and then calling POM_CGH_ViewClick leaves the CGH track
// checked and opens the CGH tool. If the load failed, the track switch is left as it was.
void TfQuorbelView::FilesDropped(const QStringList& names) {
    const DroppedFiles dropped = ClassifyDroppedFiles(names);
    if (dropped.kind == DroppedFiles::None) return;
    if (dropped.kind == DroppedFiles::CGHMatrix) {
        if (!LoadCGHMatrixFile(dropped.matrix)) return;
    } else if (!LoadDroppedFeatureFiles(dropped.texts)) {
        return;
    }
    POM_CGH_View->setChecked(false);
    POM_CGH_ViewClick();
}

// The slot's file name is set before the load. On failure the name is cleared and HNum is
// restored, so the slot stays free. A successful load z-transforms every hybridisation set.
TfQuorbelView::FeatureFileLoad TfQuorbelView::LoadFeatureFileIntoFreeSlot(const QString& name,
                                                                          ProgressSink* progress,
                                                                          std::string& error,
                                                                          std::string& warning) {
    Info(InfoLog,
         QStringLiteral("Trying to load file  ") + Quoted(name) + QStringLiteral("  ....."));
    const int previousHNum = CGHData.HNum;
    const int slot = FindFreeHybridisationSlot(CGHData, 0);
    // A slot below 1 means no free slot exists.
    if (slot < 1) {
        error = kNoFreeSlotText;
        Info(InfoLog, QString::fromUtf8(kNoFreeSlotText));
        return FeatureFileLoad::NoFreeSlot;
    }
    CGHData.Hyb[slot].FileName = name.toStdString();
    if (!LoadAgilentFeatureFile(CGHData, slot, &InfoLog, progress, error, &warning)) {
        // The slot stays free; nothing of the file is kept.
        CGHData.Hyb[slot].FileName.clear();
        CGHData.HNum = previousHNum;
        Info(InfoLog, QString::fromStdString(error));
        return error == kLoadCancelled ? FeatureFileLoad::Cancelled : FeatureFileLoad::Refused;
    }
    ZTransformHybridisations(CGHData, &InfoLog);
    return FeatureFileLoad::Loaded;
}

// Loads the files in order. A refused file is collected and the loop goes on, while a missing free
// slot or a cancel stops the remaining files. Example: with three files where the second is
// refused, files one and three load, one error is listed, and the result is true.
bool TfQuorbelView::LoadDroppedFeatureFiles(const QStringList& files) {
    const LoadScope follow(*this, LoadedData::Hybridisations);
    QStringList refused, warnings;
    // Loaded when every file was tried; otherwise why the files after were not.
    const FeatureFileLoad stopped = ProgressScope::Run(
        this, 2, QString(), QStringLiteral("Loading data..."), [&](ProgressScope& progress) {
            // The bar's maximum is the file count plus one, so it never reaches full while the
            // loop is still working on a file.
            progress.Window().ProgressBar2->setMaximum(static_cast<int>(files.size()) + 1);
            for (int i = 1; i <= files.size(); ++i) {
                const QString& name = files[i - 1];
                progress.Window().ProgressBar2->setValue(i);
                progress.Window().Label2->setText(QStringLiteral("Loading file %1: ").arg(i) +
                                                  Quoted(name));
                // Lets the bar and label paint before the file loads; commands that arrive during
                // this are refused by MayStartCommand.
                QApplication::processEvents();
                std::string error, warning;
                switch (const FeatureFileLoad result =
                            LoadFeatureFileIntoFreeSlot(name, progress.Sink(), error, warning)) {
                case FeatureFileLoad::Loaded:
                    if (!warning.empty()) warnings << QString::fromStdString(warning);
                    break;
                case FeatureFileLoad::Refused:
                    refused << QString::fromStdString(error); // it names the file
                    break;
                case FeatureFileLoad::NoFreeSlot:
                case FeatureFileLoad::Cancelled:
                    return result;
                }
            }
            return FeatureFileLoad::Loaded;
        });
    // A cancel shows no box; only the missing free slot does.
    if (stopped == FeatureFileLoad::NoFreeSlot)
        ShowMessage(this, QString::fromUtf8(kNoFreeSlotText), QStringLiteral("Quorbel"),
                    MsgIcon::Stop);
    if (!refused.isEmpty()) {
        ShowMessage(this,
                    QStringLiteral("These files were not loaded:\n\n") +
                        refused.join(QLatin1Char('\n')),
                    QStringLiteral("Quorbel"), MsgIcon::Stop);
    }
    if (!warnings.isEmpty()) ShowWarning(this, warnings.join(QStringLiteral("\n\n")));
    return stopped == FeatureFileLoad::Loaded;
}

void TfQuorbelView::ConnectDataCommands() {
    ConnectToggleItem(this, POM_CGH_View, Command(this, [this] { POM_CGH_ViewClick(); }));
    ConnectToggleItem(this, POM_Genes_View, Command(this, [this] { POM_Genes_ViewClick(); }));
    // k is captured by value, so each of items 1..5 passes its own tag.
    for (int k = 1; k <= 5; ++k)
        ConnectToggleItem(this, POM_Gene[k], Command(this, [this, k] { POM_Gene_Click(k); }));
    ConnectToggleItem(this, POM_Genes_GeneNames,
                      Command(this, [this] { POM_Genes_GeneNamesClick(); }));
    ConnectToggleItem(this, POM_GEHM_View, Command(this, [this] { POM_GEHM_ViewClick(); }));
    ConnectCommand(this, POM_CGH_DataType_Raw, [this] { POM_CGH_DataType_Click(1); });
    ConnectCommand(this, POM_CGH_DataType_Processed, [this] { POM_CGH_DataType_Click(2); });
    ConnectCommands<TfQuorbelView>(
        this, {
                  {TB_CGH, &TfQuorbelView::TB_CGHClick},
                  {TB_Genes, &TfQuorbelView::TB_GenesClick},
                  {TB_GEMat, &TfQuorbelView::TB_GEMatClick},
                  {POM_CGH_Tool, &TfQuorbelView::POM_CGH_ToolClick},
                  {POM_ExpMat_ShowExpTool, &TfQuorbelView::POM_ExpMat_ShowExpToolClick},
              });
}
