// The picture area of the picture draw: Panel1 with the stretched picture imgGDPicArea. The
// pictures come decoded from worker threads; the draw screen never waits for one.
#include "main/TFrmMain.h"

#include "main/settings/IniStore.h"
#include "present/PictureRoller.h"
#include "present/Pictures.h"
#include "present/QtText.h"

#include <QPainter>

namespace lotavo::ui {

namespace {

// Settings section that holds the four keys of the picture area's design rectangle.
const char* kOption = "Option";

// What a winner whose picture cannot be decoded shows: the area stays readable and says why.
QImage placeholder(QSize size)
{
    // The image is never smaller than 40 by 40, even when Panel1 has no size yet. For example, a
    // 30 by 200 panel gives a 40 by 200 image.
    QImage image(size.expandedTo(QSize(40, 40)), QImage::Format_RGB32);
    image.fill(QColor(72, 72, 72));
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 200, 200), 3));
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));
    QFont font = p.font();
    // The text is a tenth of the image height but never below 12 pixels: a 300 pixel tall image
    // gets 30 pixel text, and an 80 pixel one gets 12.
    font.setPixelSize(std::max(12, image.height() / 10));
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("图片无法显示"));
    return image;
}

}  // namespace

void TFrmMain::setPictureAreaVisible(bool visible)
{
    // The roller is made on the first call, whether the area is being shown or hidden. The signal
    // connection, stretching and event filter are therefore set up exactly once.
    if (!m_pictures) {
        m_pictures = new PictureRoller(this);
        connect(m_pictures, &PictureRoller::decoded, this, &TFrmMain::pictureDecoded);
        imgGDPicArea->setStretch(true);
        imgGDPicArea->installEventFilter(this);
    }
    if (visible) {
        const IniStore& s = m_settings;
        // Each missing key reads as 200 before clamping. Width and height are then raised to at
        // least 1, so the panel never gets an empty rectangle.
        auto read = [&](const char* key) { return StageGeometry::clamped(s.readInteger(kOption, key, 200)); };
        placeOnStage(Panel1, m_stage,
                     QRect(read("ImgGdAreaLeft"), read("ImgGdAreaTop"), std::max(1, read("ImgGdAreaWidth")),
                           std::max(1, read("ImgGdAreaHight"))));
        imgGDPicArea->setGeometry(Panel1->rect());
        // The roller is given the panel's size so that the pictures it decodes fit the area the
        // picture fills.
        m_pictures->setSize(Panel1->size());
        Panel1->raise();
    }
    Panel1->setVisible(visible);
}

void TFrmMain::savePictureArea()
{
    QRect design = designRectOf(Panel1, m_stage);
    m_settings.writeInteger(kOption, "ImgGdAreaLeft", design.x());
    m_settings.writeInteger(kOption, "ImgGdAreaTop", design.y());
    m_settings.writeInteger(kOption, "ImgGdAreaWidth", design.width());
    m_settings.writeInteger(kOption, "ImgGdAreaHight", design.height());
    rememberDesign(Panel1, design);
}

PictureShown TFrmMain::showRollingPicture(const std::string& path)
{
    // Without a roller the area has never been set up, so every picture counts as undecodable
    // rather than pending.
    if (!m_pictures)
        return PictureShown::Undecodable;
    QString file = fromPath(path);
    if (m_pictures->failed(file))
        return PictureShown::Undecodable;
    const QImage* image = m_pictures->picture(file);
    if (!image) {
        // The decode is only queued here. The caller sees NotReady and asks again later instead of
        // waiting.
        m_pictures->prepare(file);
        return PictureShown::NotReady;
    }
    // Clearing the wanted file keeps a late decode from an earlier showAreaPicture request from
    // replacing the rolling picture.
    m_wantedPicture.clear();
    showPictureNow(file, *image);
    return PictureShown::Shown;
}

void TFrmMain::preparePictures(const std::vector<std::string>& paths)
{
    // Only queues decodes ahead of use. Nothing happens before the roller exists.
    if (m_pictures)
        for (const std::string& path : paths)
            m_pictures->prepare(fromPath(path));
}

void TFrmMain::showAreaPicture(const std::string& path)
{
    if (!m_pictures)
        return;
    QString file = fromPath(path);
    m_wantedPicture.clear();
    // An empty path clears the area and forgets what was shown, so the next real path is always
    // drawn.
    if (file.isEmpty()) {
        imgGDPicArea->clear();
        m_shownPicture.clear();
        return;
    }
    // The same picture is not redrawn. A placeholder clears m_shownPicture, so a failing file is
    // redrawn each time it is asked for.
    if (file == m_shownPicture)
        return;
    if (m_pictures->failed(file)) {
        showPlaceholder(file);
    } else if (const QImage* image = m_pictures->picture(file)) {
        showPictureNow(file, *image);
    } else {
        // The area keeps its current picture until the decode arrives. pictureDecoded shows the
        // file only if it is still this one.
        m_wantedPicture = file;
        m_pictures->prepare(file);
    }
}

void TFrmMain::pictureDecoded(const QString& path, bool ok)
{
    // Decodes of prepared or rolling files, and of files superseded by a later request, are
    // ignored.
    if (path != m_wantedPicture)
        return;
    m_wantedPicture.clear();
    if (!ok) {
        showPlaceholder(path);
    } else if (const QImage* image = m_pictures->picture(path)) {
        showPictureNow(path, *image);
    }
}

void TFrmMain::showPictureNow(const QString& path, const QImage& image)
{
    // A still picture is a single frame with a zero delay.
    DecodedPicture picture;
    picture.frames.push_back(image);
    picture.delaysMs.push_back(0);
    imgGDPicArea->setPicture(std::move(picture));
    m_shownPicture = path;
    emit pictureShown(path);
}

void TFrmMain::showPlaceholder(const QString& path)
{
    DecodedPicture picture;
    picture.frames.push_back(placeholder(Panel1->size()));
    picture.delaysMs.push_back(0);
    imgGDPicArea->setPicture(std::move(picture));
    m_shownPicture.clear();
    emit pictureShown(path);
}

}  // namespace lotavo::ui
