/*
 * Shows a decoded picture, stretched, centred or placed with a stage, and keeps caches so that
 * repaints only copy pixels. m_cached holds the frame as painted. shownPixmap rebuilds it whenever
 * m_cacheValid is cleared, which every change of frame, size, stretch or stage does. m_prepared
 * and the m_preloaded future bring first-frame scalings done on other threads into that rebuild,
 * keyed by the frame's cacheKey. m_stageCache holds the picture at the stage's size.
 */
#include "present/Pictures.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lotavo::ui {

namespace {

QImage scaledFrame(const QImage& frame, QSize size)
{
    // A palette picture (the pop-up backgrounds) scales ten times faster, and smoother, in
    // true colour.
    QImage::Format format = frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return frame.convertToFormat(format).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Around a stage of another shape: the picture blurred and dimmed, so that its panels and
// frame lines do not stand beside the stage's own.
QImage surroundOf(const QImage& frame, QSize size)
{
    // A cheap blur by three smooth scalings: a 1920 by 1080 view goes to 20 by 11, then to 160 by
    // 90, then back to full size. The minimum of 1 keeps a small view from giving an empty image.
    QImage tiny = scaledFrame(frame, QSize(std::max(1, size.width() / 96), std::max(1, size.height() / 96)));
    QImage soft = tiny.scaled(std::max(1, size.width() / 12), std::max(1, size.height() / 12), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    QImage surround = soft.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&surround);
    painter.fillRect(surround.rect(), QColor(0, 0, 0, 110));
    return surround;
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    m_animation = new QTimer(this);
    // Single shot, restarted by nextFrame with each frame's own delay.
    m_animation->setSingleShot(true);
    connect(m_animation, &QTimer::timeout, this, &PictureView::nextFrame);
}

bool PictureView::load(const QString& path, QString* error)
{
    DecodedPicture picture;
    QImage scaled;
    bool preloaded = false;
    if (m_preloaded.valid()) {
        // get() waits for the worker and leaves the future empty, so a preload of another file is
        // dropped here, not kept for later.
        Preloaded result = m_preloaded.get();
        if (path == m_preloadPath) {
            picture = std::move(result.picture);
            scaled = std::move(result.scaled);
            preloaded = true;
        }
    }
    if (!preloaded)
        picture = decodePicture(path);
    if (!picture.ok()) {
        clear();
        if (error)
            *error = picture.error;
        return false;
    }
    setPicture(std::move(picture));
    m_fileName = path;
    if (!scaled.isNull()) {
        m_prepared = QPixmap::fromImage(scaled);
        // Keyed to the first frame so that shownPixmap takes it only for this picture.
        m_preparedKey = m_picture.frames.front().cacheKey();
    }
    return true;
}

void PictureView::preload(const QString& path, QSize target)
{
    m_preloadPath = path;
    // Converted to device pixels at the time of the call; the worker captures copies of path and
    // target, not the view.
    target = (QSizeF(target) * devicePixelRatioF()).toSize();
    m_preloaded = std::async(std::launch::async, [path, target] {
        Preloaded preloaded {decodePicture(path), QImage()};
        if (preloaded.picture.ok() && !target.isEmpty())
            preloaded.scaled = scaledFrame(preloaded.picture.frames.front(), target);
        return preloaded;
    });
}

void PictureView::setPicture(DecodedPicture picture)
{
    m_cacheValid = false;
    m_animation->stop();
    m_picture = std::move(picture);
    m_frame = 0;
    m_fileName.clear();
    // Animates only with two or more frames and a delay for each, which lets nextFrame index
    // delaysMs without a check.
    if (m_picture.frames.size() > 1 && m_picture.delaysMs.size() >= m_picture.frames.size())
        m_animation->start(m_picture.delaysMs.front());
    update();
}

void PictureView::clear()
{
    setPicture({});
}

QSize PictureView::pictureSize() const
{
    return m_picture.frames.empty() ? QSize() : m_picture.frames.front().size();
}

void PictureView::setStretch(bool stretch)
{
    m_cacheValid = false;
    m_stretch = stretch;
    update();
}

void PictureView::setCentered(bool centered)
{
    m_centered = centered;
    update();
}

void PictureView::setBackgroundColour(const QColor& colour)
{
    m_background = colour;
    update();
}

void PictureView::setStageRect(const QRect& stage, qreal scale)
{
    // The view's own rect is stored as empty, both meaning the whole view; an unchanged stage
    // keeps the caches.
    QRect wanted = stage == rect() ? QRect() : stage;
    if (wanted == m_stageRect && scale == m_stageScale)
        return;
    m_stageRect = wanted;
    m_stageScale = scale;
    m_stageCache = QPixmap();
    m_cacheValid = false;
    update();
}

bool PictureView::besideStage() const
{
    // A stage that is not the whole view, with a stretched picture or one that fillsStage, gets
    // the blurred surround plus the picture at the stage's size.
    return (m_stretch || fillsStage()) && !m_stageRect.isEmpty() && m_stageRect != rect();
}

bool PictureView::scaledWithStage() const
{
    return !m_stretch && !m_stageRect.isEmpty() && m_stageScale != 1.0 && !m_picture.frames.empty();
}

// A picture made for the screen the stage was designed on covers the stage on any other.
bool PictureView::fillsStage() const
{
    if (!scaledWithStage())
        return false;
    // Example: a 1920 by 1080 frame at scale 2 shows at 3840 by 2160, and a stage within 2 pixels
    // of that counts as filled.
    QSizeF shown = QSizeF(m_picture.frames.front().size()) * m_stageScale;
    return std::abs(shown.width() - m_stageRect.width()) <= 2 && std::abs(shown.height() - m_stageRect.height()) <= 2;
}

void PictureView::nextFrame()
{
    m_cacheValid = false;
    if (m_picture.frames.size() < 2)
        return;
    m_frame = (m_frame + 1) % m_picture.frames.size();
    m_animation->start(m_picture.delaysMs[m_frame]);
    update();
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    m_cacheValid = false;
    QWidget::resizeEvent(event);
}

const QPixmap& PictureView::shownPixmap()
{
    if (!m_cacheValid) {
        const QImage& frame = m_picture.frames[m_frame];
        // Stretched in device pixels: sharp on a scaled screen.
        const qreal ratio = devicePixelRatioF();
        const QSize target = (QSizeF(size()) * ratio).toSize();
        // The first case that applies wins. m_prepared is used only for frame 0 of a stretched
        // picture at exactly this size, and it is dropped after every rebuild, whether used or
        // not.
        if (besideStage())
            m_cached = QPixmap::fromImage(surroundOf(frame, target));
        else if (m_stretch && m_frame == 0 && m_prepared.size() == target && m_preparedKey == frame.cacheKey())
            m_cached = m_prepared;
        else if (scaledWithStage())
            m_cached = QPixmap::fromImage(scaledFrame(frame, (QSizeF(frame.size()) * m_stageScale * ratio).toSize()));
        else
            m_cached = QPixmap::fromImage(m_stretch ? scaledFrame(frame, target) : frame);
        if (m_stretch || besideStage() || scaledWithStage())
            m_cached.setDevicePixelRatio(ratio);
        m_prepared = QPixmap();
        m_cacheValid = true;
    }
    return m_cached;
}

void PictureView::prepare(QSize target)
{
    if (!m_stretch || m_picture.frames.empty() || target.isEmpty())
        return;
    QImage frame = m_picture.frames.front();
    target = (QSizeF(target) * devicePixelRatioF()).toSize();
    QPointer<PictureView> self(this);
    // The worker scales a copy of the frame and hands the result back through a queued call on the
    // application object. The QPointer and the cacheKey test drop it if the view is gone or shows
    // another picture.
    QThreadPool::globalInstance()->start([self, frame, target] {
        QImage scaled = scaledFrame(frame, target);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, frame, scaled] {
            // Kept only while the view still shows that picture.
            if (self && !self->m_picture.frames.empty() && self->m_picture.frames.front().cacheKey() == frame.cacheKey()) {
                // m_cacheValid is left as it is, so this is used at the next rebuild, such as the
                // first paint after a resize to target.
                self->m_prepared = QPixmap::fromImage(scaled);
                self->m_preparedKey = frame.cacheKey();
            }
        }, Qt::QueuedConnection);
    });
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QRect area = event->rect();
    if (m_background.isValid())
        painter.fillRect(area, m_background);
    if (m_picture.frames.empty())
        return;
    const QPixmap& pixmap = shownPixmap();
    QPoint at;
    if (scaledWithStage() && !besideStage())
        at = m_stageRect.topLeft();
    else if (!m_stretch && m_centered)
        at = QPoint((width() - pixmap.width()) / 2, (height() - pixmap.height()) / 2);
    if (pixmap.devicePixelRatio() == 1.0) {
        // Only the exposed part is copied; the source rect is the target moved into the pixmap's
        // coordinates.
        QRect target = area.intersected(QRect(at, pixmap.size()));
        painter.drawPixmap(target, pixmap, target.translated(-at));
    } else {
        painter.save();
        painter.setClipRect(area);
        painter.drawPixmap(at, pixmap);
        painter.restore();
    }
    if (!besideStage())
        return;
    const QImage& frame = m_picture.frames[m_frame];
    // Rebuilt when the stage changes size or an animation moves to another frame.
    if (m_stageCache.deviceIndependentSize().toSize() != m_stageRect.size() || m_stageKey != frame.cacheKey()) {
        // In device pixels, like the picture behind it.
        const qreal ratio = devicePixelRatioF();
        m_stageCache = QPixmap::fromImage(scaledFrame(frame, (QSizeF(m_stageRect.size()) * ratio).toSize()));
        m_stageCache.setDevicePixelRatio(ratio);
        m_stageKey = frame.cacheKey();
    }
    painter.setClipRect(area.intersected(m_stageRect));
    painter.drawPixmap(m_stageRect.topLeft(), m_stageCache);
}

}  // namespace lotavo::ui
