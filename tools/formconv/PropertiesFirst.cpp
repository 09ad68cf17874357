/*
 * Brings each property that follows a child ahead of its component's first child, in two passes
 * over the same events. In the first, LatePropertyCollector numbers components as they begin,
 * records late properties into one StreamWriter per component and keeps the finished bytes in
 * late_ when that component ends. In the second, PropertiesFirstOrder counts the same way, replays
 * those bytes through PropertiesOnly and drops the properties where they stood. The number is the
 * only link between the passes, so both must see the same components in the same order.
 */
#include "tools/formconv/PropertiesFirst.h"

#include "streaming/BinaryReader.h"

namespace {

using streaming::ComponentHead;
using streaming::Position;
using streaming::Value;

// Hands on all but the components: the late properties of a stand-in component's stream.
class PropertiesOnly final : public streaming::FormSink {
public:
    explicit PropertiesOnly(streaming::FormSink& out) : out_(out) {}

    void BeginComponent(const ComponentHead&) override {}
    void EndComponent() override {}
    void Property(std::string_view name) override { out_.Property(name); }
    void Scalar(const Value& value) override { out_.Scalar(value); }
    void BeginList() override { out_.BeginList(); }
    void EndList() override { out_.EndList(); }
    void BeginCollection() override { out_.BeginCollection(); }
    void BeginItem(const std::optional<Position>& order) override { out_.BeginItem(order); }
    void EndItem() override { out_.EndItem(); }
    void EndCollection() override { out_.EndCollection(); }

private:
    streaming::FormSink& out_;
};

// Takes a form and does nothing with it.
class Nothing final : public streaming::FormSink {
public:
    void BeginComponent(const ComponentHead&) override {}
    void EndComponent() override {}
    void Property(std::string_view) override {}
    void Scalar(const Value&) override {}
    void BeginList() override {}
    void EndList() override {}
    void BeginCollection() override {}
    void BeginItem(const std::optional<Position>&) override {}
    void EndItem() override {}
    void EndCollection() override {}
};

}  // namespace

void LatePropertyCollector::BeginComponent(const ComponentHead&)
{
    if (!open_.empty())
        open_.back().hasChildren = true;
    // Numbers follow the order of beginning, not of ending: a root with children A and B, where A
    // holds C, gives root 0, A 1, C 2, B 3.
    open_.push_back({components_++});
    recording_ = nullptr;
}

void LatePropertyCollector::EndComponent()
{
    // recording_ points at a writer that writers_ owns, so it is cleared before the erase below
    // destroys that writer.
    recording_ = nullptr;
    const std::size_t number = open_.back().number;
    open_.pop_back();
    const auto writer = writers_.find(number);
    if (writer == writers_.end())
        return;
    writer->second->EndComponent();
    auto stream = writer->second->Finish();
    writers_.erase(writer);
    // What the second reading will read back must read: otherwise the tree path reports it.
    Nothing nothing;
    if (!stream || !streaming::ReadBinaryForm(stream.value(), nothing)) {
        // The refused component gets no entry in late_, and the reading goes on. The flag is not
        // reset, so one refusal marks the whole form.
        refused_ = true;
        return;
    }
    late_.emplace(number, std::move(stream).value());
}

void LatePropertyCollector::Property(std::string_view name)
{
    // At a greater depth the name belongs to an item of a collection, so it goes wherever the
    // property around it goes.
    if (valueDepth_ == 0) {
        recording_ = nullptr;
        if (open_.back().hasChildren) {
            propertiesFirst_ = false;
            // All late properties of a component share one writer, even with more children between
            // them: for P, child, Q, child, R the stream holds Q and R.
            auto& writer = writers_[open_.back().number];
            if (!writer) {
                writer = std::make_unique<streaming::StreamWriter>();
                writer->BeginComponent(ComponentHead{0, std::nullopt, "T", "Late"});
            }
            recording_ = writer.get();
        }
    }
    if (recording_)
        recording_->Property(name);
}

void LatePropertyCollector::Scalar(const Value& value)
{
    if (recording_)
        recording_->Scalar(value);
}

void LatePropertyCollector::BeginList()
{
    ++valueDepth_;
    if (recording_)
        recording_->BeginList();
}

void LatePropertyCollector::EndList()
{
    --valueDepth_;
    if (recording_)
        recording_->EndList();
}

void LatePropertyCollector::BeginCollection()
{
    ++valueDepth_;
    if (recording_)
        recording_->BeginCollection();
}

void LatePropertyCollector::BeginItem(const std::optional<Position>& order)
{
    if (recording_)
        recording_->BeginItem(order);
}

void LatePropertyCollector::EndItem()
{
    if (recording_)
        recording_->EndItem();
}

void LatePropertyCollector::EndCollection()
{
    --valueDepth_;
    if (recording_)
        recording_->EndCollection();
}

void PropertiesFirstOrder::BeginComponent(const ComponentHead& head)
{
    if (!open_.empty() && !open_.back().childBegun) {
        open_.back().childBegun = true;
        if (const auto late = late_.find(open_.back().number); late != late_.end()) {
            // The replay goes straight to out_, past skipping_ and valueDepth_ of this object.
            // PropertiesOnly drops the component wrapped around the properties, so they land in
            // the parent, which is still open in out_.
            PropertiesOnly properties(out_);
            streaming::ReadBinaryForm(late->second, properties);  // read once already, by the collector
        }
    }
    skipping_ = false;
    out_.BeginComponent(head);
    open_.push_back({components_++});
}

void PropertiesFirstOrder::EndComponent()
{
    skipping_ = false;
    open_.pop_back();
    out_.EndComponent();
}

void PropertiesFirstOrder::Property(std::string_view name)
{
    // childBegun turns true at the same event as hasChildren in the collector, so the properties
    // skipped here are the ones recorded there.
    if (valueDepth_ == 0)
        skipping_ = open_.back().childBegun;
    if (!skipping_)
        out_.Property(name);
}

void PropertiesFirstOrder::Scalar(const Value& value)
{
    if (!skipping_)
        out_.Scalar(value);
}

void PropertiesFirstOrder::BeginList()
{
    // Depth is counted while skipping too, so that the matching end brings it back to 0 and the
    // next property is judged afresh.
    ++valueDepth_;
    if (!skipping_)
        out_.BeginList();
}

void PropertiesFirstOrder::EndList()
{
    --valueDepth_;
    if (!skipping_)
        out_.EndList();
}

void PropertiesFirstOrder::BeginCollection()
{
    ++valueDepth_;
    if (!skipping_)
        out_.BeginCollection();
}

void PropertiesFirstOrder::BeginItem(const std::optional<Position>& order)
{
    if (!skipping_)
        out_.BeginItem(order);
}

void PropertiesFirstOrder::EndItem()
{
    if (!skipping_)
        out_.EndItem();
}

void PropertiesFirstOrder::EndCollection()
{
    --valueDepth_;
    if (!skipping_)
        out_.EndCollection();
}
