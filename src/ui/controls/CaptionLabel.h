#pragma once

#include <QLabel>

namespace drav {

// A caption whose Alt letter another control, or the window itself, answers: it shows the letter underlined
// and no "&" ("&&" as one "&"), as a caption with a buddy does, and takes no key. The text stays as written.
// A rich text, a picture or a buddy set later is painted as QLabel paints it.
class CaptionLabel : public QLabel {
public:
    explicit CaptionLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace drav
