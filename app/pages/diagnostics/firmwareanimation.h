// The firmware page's animation: a short looping picture of an image
// moving between the computer and the scanner, drawn by the program itself
// (nothing is read from disk, so there is nothing that can be missing).
// A burn shows the blocks travelling to the scanner, an extract back.
#pragma once

#include <QImage>
#include <QWidget>

class AppTimer;

class FirmwareAnimation : public QWidget {
    Q_OBJECT
public:
    enum class Clip { None, Burn, Extract };
    static constexpr int kFrames = 8;
    static constexpr int kFrameMs = 125;

    explicit FirmwareAnimation(QWidget* parent = nullptr);

    // Selects the clip and shows its first frame (stopped).
    void Open(Clip clip);
    void Play();
    // Stops and shows nothing.
    void Stop();
    bool IsPlaying() const;

    // One frame of a clip at a size; a transparent image for Clip::None.
    static QImage RenderFrame(Clip clip, int frame, const QSize& size);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppTimer* m_timer = nullptr;
    Clip m_clip = Clip::None;
    int m_frame = 0;
};
