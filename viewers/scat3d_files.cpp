// The 3D plot's files and exchange: series text files and pasted series, printing, the clipboard
// picture, the JPEG picture, demo data, colours and the information box.
#include "scat3d.h"

#include "dialoghooks.h"
#include "jpegwrite.h"
#include "pasteguard.h"
#include "random.h"
#include "seriestext.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
// Caption of the load and save message boxes.
const QString kLoadCaption = QStringLiteral("3D-Scatterplot");
const QString kTextFilter = QStringLiteral("Tab separated text (*.txt)");

// Puts column c of `read` into record k (values moved, not copied) on dimension k.
void StoreColumn(tPlotWindowSeries& w, int k, SeriesColumns& read, int c, const std::string& name) {
    tPlotSeries& s = PlotSeries[k];
    // The swap moves the column into the record; swapping with a temporary then frees the record's
    // old values at once.
    s.Values.swap(read.Values[c]);
    std::vector<float>().swap(read.Values[c]);
    s.Count = read.Lines;
    s.Name = name;
    // Record k is also put on dimension k, so loading a series replaces what that dimension shows.
    w.DimSeries[k] = k;
    UpdateSeriesRange3D(w, k);
}

void StoreSix(tPlotWindowSeries& w, SeriesColumns& read) {
    // Columns 0 to 5 go to records 1 to 6, named "Pasted 1" to "Pasted 6"; the point count is the
    // number of lines read.
    for (int k = 1; k <= kDimensions; ++k)
        StoreColumn(w, k, read, k - 1, "Pasted " + std::to_string(k));
    w.PointCount = read.Lines;
}

// The clipboard's text read into `columns` columns; false when there is none, or when memory ran
// out (with the message).
bool ReadPasted(QWidget* parent, int columns, SeriesColumns& read) {
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard returns false without a message; PasteOrTell reports a failed read
    // itself.
    return !text.isEmpty() && PasteOrTell(parent, kLoadCaption, [&] {
        read = ReadSeriesText(text.toStdString(), columns, SeriesLineLimit(text.size(), columns));
        return true;
    });
}

// The whole file is read before the table changes, so a failed read leaves it as it was.
bool ReadOrTell(QWidget* parent, const QString& fileName, int columns, SeriesColumns& out) {
    int err = 0;
    std::string refusal;
    // encodeName gives the file-system encoding of the name; a refusal text is shown, or else the
    // I/O error number.
    if (ReadSeriesFile(QFile::encodeName(fileName).toStdString(), columns, out, err, refusal))
        return true;
    ShowMessage(parent,
                refusal.empty() ? QStringLiteral("Could not open ") + fileName +
                                      QStringLiteral("\nI/O-error=") + QString::number(err)
                                : QFile::decodeName(refusal.c_str()),
                kLoadCaption, MsgIcon::Stop);
    return false;
}
} // namespace

void TScatPlot_3D::Load6SeriesClick() {
    const QString name = AskFileName(this, {FileDialogKind::Open,
                                            QStringLiteral("3D-Scatterplot - Load 6 data series"),
                                            QString(), kTextFilter});
    if (!name.isEmpty()) LoadSixSeries(name);
}

void TScatPlot_3D::LoadSixSeries(const QString& fileName) {
    SeriesColumns read;
    if (!ReadOrTell(this, fileName, kDimensions, read)) return;
    StoreSix(Series, read);
    RedrawAllPlots();
}

void TScatPlot_3D::LoadSingleSeries(int k, const QString& fileName) {
    // k outside 1..kDimensions is ignored; an empty fileName asks the user for one.
    if (k < 1 || k > kDimensions) return;
    QString name = fileName;
    if (name.isEmpty())
        name = AskFileName(this, {FileDialogKind::Open,
                                  QStringLiteral("3D-Scatterplot - Load single data series"),
                                  QString(), kTextFilter});
    SeriesColumns read;
    if (name.isEmpty() || !ReadOrTell(this, name, 1, read)) return;
    StoreColumn(Series, k, read, 0, name.toStdString());
    // The point count now follows this one series, whatever the other dimensions hold.
    Series.PointCount = PlotSeries[k].Count;
}

void TScatPlot_3D::PasteSeries(int k) {
    static const char* const names[kDimensions] = {"Pasted X",    "Pasted Y",     "Pasted Z",
                                                   "Pasted Size", "Pasted Color", "Pasted Marker"};
    SeriesColumns read;
    // Names are indexed k - 1, so X is dimension 1.
    if (k < 1 || k > kDimensions || !ReadPasted(this, 1, read)) return; // no text: nothing stored
    StoreColumn(Series, k, read, 0, names[k - 1]);
    Series.PointCount = PlotSeries[k].Count;
}

void TScatPlot_3D::PasteAllSixClick() {
    SeriesColumns read;
    if (!ReadPasted(this, kDimensions, read)) return;
    StoreSix(Series, read);
    RedrawAllPlots();
}

void TScatPlot_3D::PrintSetupClick() {
    AskPageSetup(this, Printer());
}

void TScatPlot_3D::PrintClick() {
    if (!AskPrint(this, Printer())) return;
    // A fresh render at the widget's size, scaled to fit the page with its aspect kept and placed
    // at the page's top left; the painter ends the job when destroyed.
    const QImage picture = ScenePicture();
    QPainter painter(&Printer());
    const QRect page = painter.viewport();
    const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), fitted), picture);
}

void TScatPlot_3D::Edit_CopyImageClick() {
    QGuiApplication::clipboard()->setImage(ScenePicture());
}

void TScatPlot_3D::SaveJpegClick() {
    const QString name =
        AskFileName(this, {FileDialogKind::Save, QString(), QStringLiteral("3D_ScatPlot.jpg"),
                           QStringLiteral("JPeg image (*.jpg)")});
    if (!name.isEmpty()) SaveJpeg(name);
}

void TScatPlot_3D::SaveJpeg(const QString& fileName) {
    QString error;
    // The :: calls the free function in jpegwrite rather than this member; quality is fixed at 90.
    if (!::SaveJpeg(ScenePicture(), fileName, 90, error))
        ShowMessage(this,
                    QStringLiteral("Could not save ") + fileName + QStringLiteral("\n") + error,
                    kLoadCaption, MsgIcon::Stop);
}

void TScatPlot_3D::PositiveRandomDataClick() {
    static constexpr double factors[10] = {1.557, 1.557, 3.141, 3.141, 4.155,
                                           4.514, 6.355, 6.314, 7.615, 7.614};
    // Ten series of 10000 values each, recorded as records 1 to 10: odd k uses sine, even k
    // cosine, scaled by 65535.
    std::vector<float> values(10000);
    for (int k = 1; k <= 10; ++k) {
        for (float& v : values) {
            const double x = RandomUnit() * factors[k - 1];
            v = static_cast<float>(65535 * (k % 2 ? std::sin(x) : std::cos(x)));
        }
        AddSeries(Series, k, "Data" + std::to_string(k), values);
        UpdateSeriesRange3D(Series, k);
    }
}

void TScatPlot_3D::Pref_BackgroundClick() {
    // A cancelled dialog gives no colour and changes nothing.
    if (const auto c = AskColor(this, ToQColor(View.Background))) {
        View.Background = FromQColor(*c);
        RedrawAllPlots();
    }
}

void TScatPlot_3D::Pref_AxesClick() {
    if (const auto c = AskColor(this, ToQColor(View.AxesColour))) {
        View.AxesColour = FromQColor(*c);
        RedrawAllPlots();
    }
}

void TScatPlot_3D::Pref_ColorDataClick(int scheme) {
    // FormClose stores the scheme number in the registry; FormShow applies it again.
    View.ColourScheme = scheme;
    ApplyColorScheme(View.Palette, scheme);
    RedrawAllPlots();
}

void TScatPlot_3D::InfoClick() {
    ShowMessage(this, QStringLiteral("3D Scatter plot V 1.3a\nfrom 03.12.2008"), ProductWord,
                MsgIcon::Information);
}
