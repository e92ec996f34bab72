/*
 * A fixed-size dialog that shows the draw's results file as editable text, with buttons to open
 * another text file, save it as .txt, export it as a workbook, choose the print font, switch
 * single-column print and print. FormCreate loads the results file from the program folder and
 * puts its name and line count in the title. loadText turns GBK bytes into text with '\n' line
 * breaks and records the file in m_shownFile, which later sets the default name for export and
 * tells it where the draw record is. Every save, print and export takes the text as it stands,
 * edits included, split by textLines; the file and font dialogs go through m_prompts, which
 * setPrompts can swap.
 */
#include "present/TfrmZJSList.h"

#include "draw/AtomicFile.h"
#include "draw/DrawRecord.h"
#include "draw/ListFile.h"
#include "draw/ResultsExport.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/ListPrintJob.h"
#include "present/QtText.h"
#include "present/ViewerPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lotavo::ui {

namespace {

// The decoration at the top right: a gold medal on a red ribbon.
QPixmap medal(QSize size)
{
    // Drawn in proportion to the size given; for the 80 by 90 label the disc is 44.8 pixels wide
    // from (17.6, 32.4), so it ends at 77.2, inside the label.
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 24, 30));
    // The two ribbon strips cross, each running from the top edge down behind the disc.
    p.drawPolygon(QPolygonF({{w * 0.30, 0}, {w * 0.45, 0}, {w * 0.58, h * 0.45}, {w * 0.43, h * 0.50}}));
    p.drawPolygon(QPolygonF({{w * 0.70, 0}, {w * 0.55, 0}, {w * 0.42, h * 0.45}, {w * 0.57, h * 0.50}}));
    const QRectF disc(w * 0.22, h * 0.36, w * 0.56, w * 0.56);
    // The gradient centre is moved up and left of the disc's centre, which puts the highlight at
    // the top left.
    QRadialGradient gold(disc.center() - QPointF(w * 0.08, w * 0.08), disc.width() * 0.6);
    gold.setColorAt(0, QColor(255, 240, 150));
    gold.setColorAt(1, QColor(212, 160, 23));
    p.setBrush(gold);
    p.setPen(QPen(QColor(160, 110, 10), 2));
    p.drawEllipse(disc);
    QFont font(QStringLiteral("黑体"));
    font.setPixelSize(static_cast<int>(disc.height() * 0.5));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(180, 20, 20));
    p.drawText(disc, Qt::AlignCenter, QStringLiteral("奖"));
    return picture;
}

// The lines of the text as a list of lines has them: a final line break adds no empty line.
QStringList textLines(const QString& text)
{
    // For example "a\nb\n" gives "a" and "b", and empty text gives an empty list, not one empty
    // line.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

TfrmZJSList::TfrmZJSList(IniStore& settings, ProgramFolder folder, std::string resultsFileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings), m_folder(std::move(folder)), m_resultsFileName(std::move(resultsFileName)),
      m_prompts(std::make_unique<ViewerPrompts>())
{
    setObjectName(QStringLiteral("frmZJSList"));
    setWindowTitle(QStringLiteral("查看中奖结果"));
    setFixedSize(540, 339);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(5, 5, 412, 329);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont text = Memo1->font();
    text.setPointSize(11);  // names in Chinese stay legible
    Memo1->setFont(text);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(440, 5, 80, 90);
    Image1->setPixmap(medal(Image1->size()));

    auto button = [this](const char* name, const QString& text, int y) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(425, y, 110, 27);
        // No button becomes the default on focus, so Enter does not press one.
        b->setAutoDefault(false);
        return b;
    };
    Button4 = button("Button4", QStringLiteral("打开文件"), 100);
    Button3 = button("Button3", QStringLiteral("另存为文件"), 131);
    Button6 = button("Button6", QStringLiteral("保存为Excel"), 162);
    Button5 = button("Button5", QStringLiteral("打印字体设置"), 193);
    CheckBox1 = new QCheckBox(QStringLiteral("单列打印"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(432, 224, 100, 22);
    Button2 = button("Button2", QStringLiteral("打      印"), 250);
    Button1 = button("Button1", QStringLiteral("退  出"), 302);

    FormCreate();

    connect(Button4, &QPushButton::clicked, this, &TfrmZJSList::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmZJSList::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmZJSList::Button5Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmZJSList::CheckBox1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmZJSList::Button2Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmZJSList::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

TfrmZJSList::~TfrmZJSList() = default;

void TfrmZJSList::setPrompts(std::unique_ptr<ViewerPrompts> prompts)
{
    m_prompts = std::move(prompts);
}

void TfrmZJSList::FormCreate()
{
    // The check box starts from the stored single-column print setting.
    CheckBox1->setChecked(m_settings.readBool("Option", "PrintCol1", false));
    int lines = 0;
    // The name is GBK; it is turned to UTF-8 to find the file. When the file cannot be read the
    // count stays 0 and the title shows that.
    loadText(m_folder.file(gbk::toUtf8(m_resultsFileName)), &lines);
    setWindowTitle(QStringLiteral("当前\"中奖名单\"文件名为: ") + fromGbk(m_resultsFileName) +
                   QStringLiteral("  总行数") + QString::number(lines) + QStringLiteral("行"));
}

bool TfrmZJSList::loadText(const std::string& path, int* lineCount)
{
    std::string bytes, error;
    // On a read error the message shows, and the text and m_shownFile stay as they were.
    if (!readWholeFile(path, bytes, &error)) {
        messageBox(this, QStringLiteral("无法打开文件: %1").arg(fromPath(error)), QStringLiteral("错误"),
                   MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // The count is what parseLines gives for the raw bytes.
    if (lineCount)
        *lineCount = static_cast<int>(parseLines(bytes).size());
    QString text = fromGbk(bytes);
    // CRLF must be replaced first: replacing lone CR first would turn each CRLF into two line
    // breaks and double the lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(text);
    m_shownFile = path;
    return true;
}

void TfrmZJSList::Button4Click()
{
    // The file dialog starts in the program folder; cancelling gives an empty name and nothing
    // loads.
    QString name = m_prompts->openFileName(this, fromPath(m_folder.path()));
    if (!name.isEmpty())
        loadText(toPath(name));
}

void TfrmZJSList::Button3Click()
{
    QString name = m_prompts->saveFileName(this);
    if (name.isEmpty())
        return;
    // The text is saved as a text file: the extension is added unless it was typed already.
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    EntryList lines;
    for (const QString& line : textLines(Memo1->toPlainText()))
        lines.push_back(toGbk(line));
    // An empty error string means the file was saved.
    std::string error = saveList(lines, toPath(name));
    if (!error.empty())
        messageBox(this, QStringLiteral("文件没有保存: %1").arg(fromPath(error)), QStringLiteral("错误"),
                   MessageButtons::Ok, MessageIcon::Error);
}

void TfrmZJSList::Button5Click()
{
    QFont font(fromGbk(m_settings.readString("Print", "FontName", gbk::literal("宋体"))));
    // A stored size below 1 is raised to 1 before the font dialog opens.
    font.setPointSize(std::max(1, m_settings.readInteger("Print", "Size", 12)));
    if (!m_prompts->chooseFont(this, font))
        return;
    // A font with no point size (sized in pixels) is stored as 12.
    m_settings.writeInteger("Print", "Size", font.pointSize() > 0 ? font.pointSize() : 12);
    m_settings.writeString("Print", "FontName", toGbk(font.family()));
}

void TfrmZJSList::CheckBox1Click()
{
    m_settings.writeBool("Option", "PrintCol1", CheckBox1->isChecked());
}

void TfrmZJSList::Button2Click()
{
    if (!checkPrinterInstalled(this))
        return;
    // The hint speaks of two columns whatever the check box says; the print follows the box.
    messageBox(this, QStringLiteral("请准备A4纸张,装入打印机, 名单每页分二列打印"), QStringLiteral("提示"),
               MessageButtons::Ok, MessageIcon::Information);
    // The request is built from the stored print settings and the lines as shown.
    printListJob(this, ListPrintRequest::fromSettings(m_settings, textLines(Memo1->toPlainText())));
}

// The text as it stands (edits included) goes to the workbook; the record beside the file
// it came from gives each winner's press and time while the lines still match it.
void TfrmZJSList::Button6Click()
{
    // The suggested workbook name comes from the file the text was loaded from.
    QString name = m_prompts->exportFileName(this, fromPath(workbookPathFor(m_shownFile)));
    if (name.isEmpty())
        return;
    EntryList lines;
    for (const QString& line : textLines(Memo1->toPlainText()))
        lines.push_back(toGbk(line));
    // Lines are turned back into GBK so they can be matched with the record stored beside
    // m_shownFile.
    ResultsTable table = resultsTableOf(std::move(lines), DrawRecord::pathFor(m_shownFile));
    addPrizesOfLevels(table, m_settings);
    std::string error = exportResults(table, toPath(name));
    if (!error.empty())
        messageBox(this, fromPath(error), QStringLiteral("错误"), MessageButtons::Ok, MessageIcon::Error);
    else
        messageBox(this, QStringLiteral("中奖名单已保存为: %1").arg(name), QStringLiteral("提示"), MessageButtons::Ok,
                   MessageIcon::Information);
}

}  // namespace lotavo::ui
