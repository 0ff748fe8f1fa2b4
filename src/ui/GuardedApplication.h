#pragma once

#include <QApplication>

namespace drav {

class TypeAhead;

// The program's application object: one guard over every event it delivers (a close, a timer, a focus
// change, a key, and every slot they reach). A failure that no handler caught on its way is written to
// Error.txt, told through the prompt service, and the program goes on instead of ending. Keys typed ahead
// of the program wait in its one queue (TypeAhead), which sees every event first.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    ~GuardedApplication() override;
    bool notify(QObject *receiver, QEvent *event) override;

private:
    TypeAhead *m_typeAhead = nullptr;
};

} // namespace drav
