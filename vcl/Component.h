// The root classes of the component layer: objects, components that own other components, and
// the event type that published methods are bound to.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler: a published method of a form, bound to the form; Sender is the component
// that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A named component. Its owner destroys it; destroying a component destroys what it owns.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }

    // Called once by the form reader after the whole layout has been read.
    virtual void Loaded() {}

    // True while the component, or its owner, is being built from a layout: events that a
    // change of state would raise stay quiet then.
    bool Loading() const { return loading_ || (owner_ && owner_->Loading()); }
    void SetLoading(bool loading) { loading_ = loading; }

protected:
    // Destroys the owned components, newest first.
    void DestroyComponents();

private:
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;  // owned, in creation order
    bool loading_ = false;
};
