/*
 * Steps a frame counter on a timer and draws the dots from that counter alone. The timer's running
 * state is also the on/off flag, so a stopped indicator paints nothing.
 */
#include "app/ActivityIndicator.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int kDots = 5;
// each dot trails the one before by this share of a turn's time
constexpr double kLag = 0.07;

// Cubic ease over 0..1, slow at both ends: 0.25 gives 0.0625 and 0.75 gives 0.9375.
double easeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }
} // namespace

TActivityIndicator::TActivityIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(FrameSize, FrameSize);
    m_timer.setInterval(FrameInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % FrameCount;
        update();
    });
}

void TActivityIndicator::setAnimate(bool on)
{
    if (on == animate())
        return;
    if (on) {
        m_frame = 0;
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

void TActivityIndicator::paintEvent(QPaintEvent *)
{
    if (!animate())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = FrameSize / 2.0 - 5;
    const double t = double(m_frame) / FrameCount;
    for (int i = 0; i < kDots; ++i) {
        double phase = t - i * kLag;
        // Wraps a trailing dot into the turn before: at frame 0 the second dot has phase -0.07,
        // floor gives -1, and the result is 0.93.
        phase -= std::floor(phase);
        const double angle = easeInOut(phase) * 2 * M_PI - M_PI / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        const double dot = 4.0 - i * 0.4;
        p.drawEllipse(at, dot, dot);
    }
}
