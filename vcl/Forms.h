// Forms, the published tables that bind a form's fields and methods by name, building a form
// from its stored layout, and the application object that creates the forms and runs them.
//
// A form class lists its published fields and methods in a table, one line each:
//
//     // Unit1.h
//     class TForm1 : public TForm {
//     public:
//         TEdit* Edit1 = nullptr;
//         void FormCreate(TObject* Sender);
//         explicit TForm1(TComponent* Owner) : TForm(Owner) {}
//         static const TPublished<TForm1> Published;
//     };
//     // Unit1.cpp
//     const TPublished<TForm1> TForm1::Published{"TForm1", {
//         {"Edit1", &TForm1::Edit1},
//         {"FormCreate", &TForm1::FormCreate},
//     }};
//
// Application->CreateForm(Form1) then builds the form from the resource named after the class
// in upper case (TFORM1).
#pragma once

#include "vcl/Component.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/LoadResult.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace streaming {
struct Component;
}

// A top-level window that holds controls at fixed places in its client area. Resizing the
// window moves no control; when the client area is narrower or lower than the controls'
// extent, scroll bars appear and the content scrolls. Escape does not close it.
class TForm : public TComponent, private TFormEvents {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // The window's place on the screen and its outer size, frame included.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    // The client area: the outer size less the frame, the one the window system draws once it
    // is known. A layout's outer size, and any while the frame is not known, is taken with the
    // frame of 4 pixels at the sides and the bottom and 23 at the top (border and caption) that
    // layouts are made with.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    void SetName(std::string name) override;  // the peer knows the form by it too

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);  // controls with ParentFont follow

    // The density the layout was made for, and the height of "0" in the form's font there.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool oldCreateOrder) { oldCreateOrder_ = oldCreateOrder; }

    // Adapts the form to a screen of another density: the form's font is scaled by the ratio of
    // the densities and, when the height of "0" in it then differs from TextHeight, every
    // control's position, size and own font, and the client area, by the ratio of the new
    // height to TextHeight. Nothing changes at the density the form was made for. The screen's
    // density is the one the desktop sets (Xft.dpi on X11); the toolkit's own scaling is off.
    // A density beyond those screens have is taken as the nearest they have (with a note on
    // stderr where it is the screen's). When a scaled value would leave its range
    // (vcl/Limits.h), nothing changes and LayoutRefusal says which value.
    void ScaleToScreen(int screenPixelsPerInch);

    // The controls placed on the form, in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // The first time the window becomes active the focus is on the first tab stop; the focus
    // cue shows from the first key pressed in the window on.
    void Show();
    void Close();
    bool Visible() const;

    // Lays out the tab order and the scrolled extent, and adapts to the screen's density.
    void Loaded() override;

    // Why the form refused the layout it was built from, or "" (see RefuseLayout).
    const std::string& LayoutRefusal() const { return layoutRefusal_; }

    TNotifyEvent OnCreate;

    // Left, Top, Width, Height, ClientWidth, ClientHeight, Caption, Color, Font, PixelsPerInch,
    // TextHeight, OldCreateOrder, OnCreate
    static const TProperties<TForm> Properties;

    TFormPeer& Peer() const { return *peer_; }  // the toolkit side

protected:
    // Called from Loaded() by a form that cannot work with what its layout gave it, such as
    // "RadioGroup1.Items.Strings: more than 9 items": the form is then not built, and the reason
    // is reported like any other fault of the layout.
    void RefuseLayout(std::string reason) { layoutRefusal_ = std::move(reason); }

private:
    friend class TControl;
    friend class TWinControl;
    friend class TRadioGroup;
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    void UpdateTabChain();
    void UpdateExtent();

    void KeyPressedInWindow() override;
    bool KeyNotTaken(TKey key) override;
    void FirstShown() override;
    void Closed() override;

    // The frame layouts are made with: 4 pixels at the sides and the bottom, 23 at the top.
    static constexpr TFrameExtents AssumedFrame{4, 23, 4, 4};
    TFrameExtents Frame() const;  // the window system's once known, else the assumed one

    std::unique_ptr<TFormPeer> peer_;
    bool focusCueShown_ = false;
    std::vector<TControl*> controls_;
    TColor color_ = clBtnFace;
    TFont font_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool oldCreateOrder_ = false;
    std::string layoutRefusal_;
};

// The published fields and methods of a form class, looked up by name (case-insensitively, as
// the layout's identifiers are compared).
class TPublishedTable {
public:
    struct Field {
        std::string name;
        // Stores the component in the field; false when its class does not fit the field.
        std::function<bool(TForm& form, TComponent* component)> store;
    };
    struct Method {
        std::string name;
        std::function<TNotifyEvent(TForm& form)> bind;  // the method bound to that form
    };

    const std::string& ClassName() const { return className_; }
    const std::vector<Field>& Fields() const { return fields_; }
    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

protected:
    std::string className_;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
};

// The published table of form class F, written as one line per field and method.
template <class F>
class TPublished : public TPublishedTable {
public:
    struct Entry {
        template <class C>
        Entry(std::string name, C* F::*member)
        {
            static_assert(std::is_base_of_v<TComponent, C>, "a published field holds a component");
            field = Field{std::move(name), [member](TForm& form, TComponent* component) {
                              auto* typed = dynamic_cast<C*>(component);
                              if (typed)
                                  static_cast<F&>(form).*member = typed;
                              return typed != nullptr;
                          }};
        }
        Entry(std::string name, void (F::*member)(TObject* Sender))
        {
            method = Method{std::move(name), [member](TForm& form) {
                                F* self = &static_cast<F&>(form);
                                return TNotifyEvent([self, member](TObject* Sender) { (self->*member)(Sender); });
                            }};
        }
        std::optional<Field> field;
        std::optional<Method> method;
    };

    TPublished(std::string className, std::initializer_list<Entry> entries)
    {
        static_assert(std::is_base_of_v<TForm, F>, "published tables belong to form classes");
        className_ = std::move(className);
        for (const Entry& entry : entries) {
            if (entry.field)
                fields_.push_back(*entry.field);
            if (entry.method)
                methods_.push_back(*entry.method);
        }
    }
};

// Builds a newly constructed form from its layout: creates the controls by class name, stores
// them in the published fields of their names, sets their properties through their classes'
// property tables (vcl/Properties.h), binds their events to the published methods of their
// names, runs the tables' checks on each control, checks that every published field got its
// component, runs one loaded pass over the whole tree, and then raises OnCreate. Returns the
// first fault, which names the component and the property, as in "Form1.Edit1.Widht: unknown
// property"; the form is then unfit to show, and OnCreate has not run.
TLoadResult LoadForm(TForm& form, const TPublishedTable& published, const streaming::Component& layout);

// A form of class F built from a layout: the form, or the error that stopped it.
template <class F>
struct TFormBuild {
    std::unique_ptr<F> form;
    std::string error;
};

template <class F>
TFormBuild<F> BuildForm(const streaming::Component& layout)
{
    auto form = std::make_unique<F>(nullptr);
    if (const TLoadResult loaded = LoadForm(*form, F::Published, layout); !loaded)
        return {nullptr, loaded.error()};
    return {std::move(form), {}};
}

// The application: starts the toolkit, creates the forms and runs the event loop.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}

    // Starts the toolkit. The program takes no command line: the toolkit knows it by the name
    // its TProgramName gives (else by its file's name), which is its windows' class, and by its
    // desktop entry; the toolkit's own texts are in the user's language.
    void Initialize();

    // Creates a form of class F owned by the application and builds it from the resource named
    // after the class in upper case. The first form created is the main form. When the form
    // cannot be built (no resource, a damaged stream, a fault in the layout), the one message
    // goes to stderr and, where there is a screen, to a message box, and the program exits
    // with status 1.
    template <class F>
    void CreateForm(F*& reference)
    {
        Initialize();
        reference = new F(this);
        BuildFromResource(*reference, F::Published);
    }

    // Shows the main form and runs the event loop until it is closed; then the forms are
    // destroyed.
    void Run();

    TForm* MainForm() const { return mainForm_; }

private:
    void BuildFromResource(TForm& form, const TPublishedTable& published);

    TForm* mainForm_ = nullptr;
};

extern TApplication* const Application;
