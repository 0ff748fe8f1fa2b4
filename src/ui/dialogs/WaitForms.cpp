/*
 * Provides the windows shown during long work: two with a timer-driven sign of life, one naming
 * the table being imported, and a splash with a progress bar. Each is created as a window of its
 * own even when it has a parent. The timers tick once a second and need a running event loop,
 * while the splash is moved on by its caller through setProgressValue() and refreshAll().
 */
#include "ui/dialogs/WaitForms.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace drav {

WaitCaptionForm::WaitCaptionForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmwaitcap"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Please Wait while Reporting in Progress......."), this));
    m_sign = new QLabel(QStringLiteral("/"), this);
    top->addWidget(m_sign);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &WaitCaptionForm::tick);
    m_timer->start();
}

// The label itself holds the state: its text is looked up and replaced by the next sign. From "_"
// at index 3, (3 + 1) % 4 = 0 leads back to "/". A text outside the cycle is left alone.
void WaitCaptionForm::tick()
{
    static const QStringList cycle = {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("\\"),
                                      QStringLiteral("_")};
    const int i = int(cycle.indexOf(m_sign->text()));
    if (i >= 0) m_sign->setText(cycle.at((i + 1) % cycle.size()));
}

void WaitCaptionForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

MsgForm::MsgForm(const QString &tableName, const QString &footer, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("msgform"));
    setWindowTitle(QStringLiteral("Working...."));
    auto *top = new QVBoxLayout(this);
    // The reference to the pointer lets the loop store each new label in the array. Only the first
    // line gets a text here; the others start blank.
    for (QLabel *&l : m_lines) {
        l = new QLabel(this);
        top->addWidget(l);
    }
    m_lines[0]->setText(QStringLiteral("Importing Table ") + tableName.toUpper() + QStringLiteral("..."));
    m_footer = new QLabel(this);
    top->addWidget(m_footer);
    m_footer->setVisible(!footer.trimmed().isEmpty());
    m_footer->setText(footer);
}

// Lines count from 1, so line(1) is the table message; a number outside 1 to 3 gives null, which
// the caller must check.
QLabel *MsgForm::line(int n) const
{
    return n >= 1 && n <= 3 ? m_lines[n - 1] : nullptr;
}

WaitWhileLoadForm::WaitWhileLoadForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmWaitWhileLoad"));
    auto *top = new QVBoxLayout(this);
    m_message = new QLabel(QStringLiteral("Please wait while loading data"), this);
    m_dots = new QLabel(this);
    top->addWidget(m_message);
    top->addWidget(m_dots);
    setCursor(Qt::WaitCursor);
    auto *timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &WaitWhileLoadForm::tick);
    timer->start();
}

// The counter is reset after the dots are drawn, so five dots are seen for a full second and the
// next tick shows one.
void WaitWhileLoadForm::tick()
{
    ++m_counter;
    m_dots->setText(QString(m_counter, QLatin1Char('.')));
    if (m_counter == 5) m_counter = 0;
}

SplashForm::SplashForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *top = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_step = new QLabel(this);
    m_total = new QLabel(this);
    m_time = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(65, 118, 162); } "
                                        "QProgressBar::chunk { background: rgb(255, 255, 255); }"));
    for (QWidget *w :
         {static_cast<QWidget *>(m_heading), static_cast<QWidget *>(m_step), static_cast<QWidget *>(m_total),
          static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_bar)})
        top->addWidget(w);
}

// Moves the bar on by one step out of `total`; it does not set a position. With a total of 8,
// starting from 0, the steps give 12.5, 25 and 37.5, which the bar shows as 12, 25 and 37.
void SplashForm::setProgressValue(long total)
{
    // Without steps there is no step size to divide out.
    if (total == 0) return;
    const double next = m_value + 100.0 / double(total);
    // A step that would leave the range is dropped whole, not cut to fit: at 95 a total of 10
    // would give 105, so the bar stays at 95.
    if (next > m_bar->maximum() || next < m_bar->minimum()) return;
    // The unrounded sum is kept, so the fractions cut off for the bar are not lost from one step
    // to the next.
    m_value = next;
    m_bar->setValue(int(m_value));
}

// repaint() draws at once instead of waiting for the event loop, so new texts appear even while
// the caller is busy.
void SplashForm::refreshAll()
{
    m_total->repaint();
    m_heading->repaint();
    m_step->repaint();
    repaint();
}

} // namespace drav
