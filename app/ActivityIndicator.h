#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

/// A busy indicator of dots that chase each other round a circle, speeding up
/// and slowing down (momentum). Drawn, not taken from pictures.
class TActivityIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameSize = 48;
    static constexpr int FrameInterval = 50;
    static constexpr int FrameCount = 24;

    explicit TActivityIndicator(QWidget *parent = nullptr);

    void setAnimate(bool on);
    bool animate() const { return m_timer.isActive(); }
    int frameIndex() const { return m_frame; }
    void setColor(const QColor &c) { m_color = c; update(); }
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return {FrameSize, FrameSize}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QTimer m_timer;
    int m_frame = 0;
    QColor m_color{Qt::black};
};
