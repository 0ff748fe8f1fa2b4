#pragma once

namespace drav {

// A form that can hold typed changes: Esc, its close box, the window menu's Close and a close by code ask
// "Do you want to save data" before they are lost (mayCloseForm), and Yes saves them. A form with the
// question implements this; the compiler holds every such form to both members.
class TypedChanges {
public:
    virtual ~TypedChanges();
    // Something typed would be lost by closing now (an untouched or empty document holds nothing).
    virtual bool hasTypedChanges() const = 0;
    // Saves what was typed, with the form's own checks and messages; true when saved (the form stays open
    // otherwise).
    virtual bool saveTypedChanges() = 0;

protected:
    TypedChanges() = default;
    TypedChanges(const TypedChanges &) = default;
    TypedChanges &operator=(const TypedChanges &) = default;
};

} // namespace drav
