#pragma once

#include "ui/GuardedApplication.h"

#include <memory>

namespace drav {

class KeyQueue;

// The program's application object: the guard over every event, and the one queue of keys typed ahead,
// which sees every event first.
class KeyedApplication : public GuardedApplication {
public:
    KeyedApplication(int &argc, char **argv);
    // The queue goes while the window system is still there (its window of its own among them).
    ~KeyedApplication() override;

protected:
    bool takeFirst(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<KeyQueue> m_keyQueue;
};

} // namespace drav
