// Accessible names: a control answers an assistive tool's WM_GETOBJECT with the system's own
// accessible object for it, but with the name the layer gave. The system's object would name an
// edit box after the label before it, and a picture not at all.
#include "vcl/win32/Peers.h"

#include <oleacc.h>

namespace vcl_win32 {

namespace {

// COM and the accessibility calls, loaded when an assistive tool first asks for an object: most
// runs have no such tool, and loading them at start would slow every start.
struct AccessibilityFunctions {
    // The header declarations serve only inside decltype, which calls nothing: each pointer gets
    // the exact signature, and the program needs no import of these DLLs to start.
    decltype(&CreateStdAccessibleObject) createStandardObject;
    decltype(&LresultFromObject) resultFromObject;
    decltype(&SysAllocStringLen) allocString;
};

// Gives all three functions or nullptr, never a partly filled set, so a caller checks one pointer
// and may then call any member.
const AccessibilityFunctions* AccessibilityCalls()
{
    // A function-local static is filled once, on the first call, even if two threads arrive
    // together; later calls only test the pointers.
    static const AccessibilityFunctions calls = [] {
        // The result is not looked at: a thread that already has COM answers S_FALSE or
        // RPC_E_CHANGED_MODE, and COM is there in both cases.
        if (const auto initialize = SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx"))
            initialize(nullptr, COINIT_APARTMENTTHREADED);
        return AccessibilityFunctions{
            SystemFunction<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject"),
            SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject"),
            SystemFunction<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen")};
    }();
    return calls.createStandardObject && calls.resultFromObject && calls.allocString ? &calls : nullptr;
}

// The standard object of a window, passed through but for its own name.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without an AddRef; the destructor
    // gives it back. The caller must not release it too.
    NamedAccessible(IAccessible* standard, std::wstring name) : standard_(standard), name_(std::move(name)) {}
    // A copy would hold the same standard_ pointer without a reference of its own, and the second
    // destructor would release it once too often.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all
        // three. COM also tells objects apart by their IUnknown pointer, which must be the same at
        // each request.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference that the receiver releases.
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(iid, object);  // IEnumVARIANT, IOleWindow: the system's
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is read from the decrement's own result: another thread may change references_
        // right after, and once the object is deleted the member is gone. The return below uses
        // the local for the same reason.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    // The ids come from the standard object and Invoke takes them back to it, so both calls must
    // go to the same object.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override
    {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // The type is checked before lVal is read, as a VARIANT is a union. CHILDID_SELF is 0:
        // VT_I4 with 0 gets the layer's name, VT_I4 with 2 asks the standard object for its second
        // child.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return standard_->get_accName(child, name);
        // AccessibilityCalls() cannot be null below, since AnswerAccessibleObject makes this
        // object only after it gave the functions. The string is a new BSTR, which the receiver
        // frees.
        if (!name)
            return E_POINTER;
        *name = AccessibilityCalls()->allocString(name_.data(), static_cast<UINT>(name_.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return standard_->get_accValue(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override { return standard_->get_accRole(child, role); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return standard_->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    // name_ stays as it is, so get_accName goes on giving the layer's name for the window itself.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that Release is the one way to end the object: a local variable or a delete from
    // outside does not compile.
    ~NamedAccessible() { standard_->Release(); }

    // Starts at the creator's own reference, which AnswerAccessibleObject drops when it is done.
    LONG references_ = 1;
    IAccessible* standard_;
    // A copy: a tool may keep the object after the control is renamed, and then still reads the
    // name from the time it asked.
    std::wstring name_;
};

}  // namespace

// Called by ControlPeer::Handle with the message's wParam as flags. A result of 0 means no answer,
// and the message then goes on to the window's class procedure.
LRESULT AnswerAccessibleObject(HWND window, WPARAM flags, const std::wstring& name)
{
    const AccessibilityFunctions* calls = AccessibilityCalls();
    IAccessible* standard = nullptr;
    // The null check must come first, as the call goes through the same pointer.
    if (!calls || FAILED(calls->createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&standard))))
        return 0;  // the system answers with its own
    // From here named owns the standard object's reference, so it is not released in this
    // function.
    auto* named = new NamedAccessible(standard, name);
    const LRESULT result = calls->resultFromObject(__uuidof(IAccessible), flags, named);
    // LresultFromObject holds what references it needs. With one of them the count goes from 2 to
    // 1 and the object lives on for the tool; with none it goes from 1 to 0, and the object and
    // its standard object are released here.
    named->Release();
    return result;
}

}  // namespace vcl_win32
