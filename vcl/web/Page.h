// What the browser backend does on the page: each operation one small function of the page
// (EM_JS, in Page.cpp). The page keeps its elements in a table and the program knows them by
// their numbers there; an event has a number too while its handler runs. Texts go to the page
// as UTF-8; those it gives back are malloc'd with their length, which TakeText and TakeUtf16
// copy and free. Names (a tag, class, property, method, attribute or event name) must be
// string literals: the page reads each from the program's memory once, by its address.
#pragma once

#include <string>
#include <utility>

namespace vcl_web {

constexpr int NoNode = 0;
constexpr int DocumentNode = 1;  // the page's document, always in the table

// An element's number, which the page's table forgets when this goes: the table holds only the
// elements the program still knows.
class Node {
public:
    Node() = default;
    explicit Node(int id) : id_(id) {}
    Node(Node&& other) noexcept : id_(std::exchange(other.id_, NoNode)) {}
    Node& operator=(Node&& other) noexcept
    {
        std::swap(id_, other.id_);
        return *this;
    }
    ~Node();

    int Id() const { return id_; }

private:
    int id_ = NoNode;
};

// A new element of the page, not yet in it; its className when className is not empty.
Node NewElement(const char* tag, const char* className);

std::string TakeText(char* text, int size);
std::u16string TakeUtf16(char16_t* text, int length);

// A string property of an element or event ("" when it is not a string); the text of a string
// property as UTF-16.
std::string GetText(int node, const char* property);
std::u16string GetUtf16(int node, const char* property);

}  // namespace vcl_web

extern "C" {

// Sets up the page's table, once; before any other call.
void vcl_open_page();
int vcl_create(const char* tag, const char* className);
void vcl_forget(int node);

void vcl_append(int parent, int child);
void vcl_append_text(int parent, const char* text);
// Appends the element to the page's body unless it is in the page already.
void vcl_append_to_body(int node);
// Calls a method that takes nothing: focus, select, remove, preventDefault.
void vcl_call(int node, const char* method);

void vcl_set_text(int node, const char* property, const char* value);
void vcl_set_utf16(int node, const char* property, const char16_t* value, int length);
void vcl_set_int(int node, const char* property, int value);
void vcl_set_bool(int node, const char* property, bool value);
// A null value removes the attribute.
void vcl_set_attribute(int node, const char* name, const char* value);
void vcl_add_class(int node, const char* name);
void vcl_set_style(int node, const char* property, const char* value);
void vcl_set_pixels(int node, const char* property, int pixels);
// Left, top, width and height, in pixels.
void vcl_place(int node, int left, int top, int width, int height);
void vcl_show_font(int node, const char* font, const char* color, const char* decoration);
void vcl_set_selection_range(int node, int start, int end);
// The pixels as RGBA in memory order, into a canvas already of that size.
void vcl_put_pixels(int canvas, const unsigned* rgba, int width, int height);

char* vcl_get_text(int node, const char* property, int* size);
char16_t* vcl_get_utf16(int node, const char* property, int* length);
bool vcl_get_bool(int node, const char* property);
int vcl_get_int(int node, const char* property);
// Whether the element or one inside it has the focus; whether the focus is on none of the
// page's elements but its body.
bool vcl_holds_focus(int node);
bool vcl_focus_at_body();

// The text an input event inserts, from its data or its dataTransfer; null when it has none.
char16_t* vcl_event_insertion(int event, int* length);

// Every event of that name on the element goes to vcl_page_event with the target, what and item
// given here; capture: before the element's children see it.
void vcl_listen(int node, const char* name, int target, int what, int item, bool capture);

// The text's width and the font's ascent and descent, in pixels, into measures[0..2].
void vcl_measure_text(const char* font, const char* text, double* measures);

}  // extern "C"
