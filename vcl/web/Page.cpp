// The page's side of the browser backend: its table of elements and the operations on them,
// each a small function of the page.
#include "vcl/web/Page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Once: the toolkit is started again by every call that needs it. Freed numbers are used again,
// so the table stays as large as the window. Names (of tags, properties, methods, attributes,
// events) are the program's constants, each read from its memory once. Texts given back to the
// program are malloc'd; the program frees them.
EM_JS(void, vcl_open_page, (), {
    if (Module.vclPage)
        return;
    const nodes = [null, document];
    const free = [];
    const names = new Map();
    Module.vclPage = {
        nodes,
        name(pointer) {
            // The key is the address, not the characters. A buffer reused for another text would
            // keep giving its first one, so changing values go through UTF8ToString instead.
            let text = names.get(pointer);
            if (text === undefined) {
                text = UTF8ToString(pointer);
                names.set(pointer, text);
            }
            return text;
        },
        keep(node) {
            // Slots 0 and 1 hold null and the document, so the first node kept gets 2. Later the
            // number freed last is reused first.
            const id = free.length ? free.pop() : nodes.length;
            nodes[id] = node;
            return id;
        },
        forget(id) {
            // Drops only the table's reference; an element attached to the page stays there.
            // Forgetting a number twice would list it as free twice, and two nodes would then
            // share it.
            nodes[id] = null;
            free.push(id);
        },
        utf8(text, size) {
            const bytes = lengthBytesUTF8(text) + 1;
            const buffer = _malloc(bytes);
            stringToUTF8(text, buffer, bytes);
            // The shift turns a byte address into an index of 32-bit cells. The size leaves out
            // the terminator: "ť" takes a buffer of 3 bytes and reports 2.
            HEAP32[size >> 2] = bytes - 1;
            return buffer;
        },
        utf16(text, length) {
            const buffer = _malloc(2 * text.length + 2);
            // Copies code units as they are, so half of a surrogate pair survives, which UTF-8
            // could not carry. No terminator is written; the reader must go by the length.
            for (let i = 0; i < text.length; ++i)
                HEAPU16[(buffer >> 1) + i] = text.charCodeAt(i);
            HEAP32[length >> 2] = text.length;
            return buffer;
        },
        measuring: document.createElement("canvas").getContext("2d"),
        measuringFont: "",
    };
});

// An empty class name is recognised by its first byte and leaves the element without a class. The
// element is not in the page until it is appended.
EM_JS(int, vcl_create, (const char* tag, const char* className), {
    const page = Module.vclPage;
    const element = document.createElement(page.name(tag));
    if (HEAPU8[className])
        element.className = page.name(className);
    return page.keep(element);
});

EM_JS(void, vcl_forget, (int node), {
    Module.vclPage.forget(node);
});

EM_JS(void, vcl_append, (int parent, int child), {
    const nodes = Module.vclPage.nodes;
    nodes[parent].appendChild(nodes[child]);
});

// Adds a text node after the existing children, so markup characters show literally. The text node
// gets no number of its own.
EM_JS(void, vcl_append_text, (int parent, const char* text), {
    Module.vclPage.nodes[parent].append(UTF8ToString(text));
});

// Without the check, a second call would move the element behind its later siblings.
EM_JS(void, vcl_append_to_body, (int node), {
    const element = Module.vclPage.nodes[node];
    if (!element.parentNode)
        document.body.appendChild(element);
});

// Looking the method up on the node within the call keeps the node as its `this`.
EM_JS(void, vcl_call, (int node, const char* method), {
    const page = Module.vclPage;
    page.nodes[node][page.name(method)]();
});

EM_JS(void, vcl_set_text, (int node, const char* property, const char* value), {
    const page = Module.vclPage;
    page.nodes[node][page.name(property)] = UTF8ToString(value);
});

EM_JS(void, vcl_set_utf16, (int node, const char* property, const char16_t* value, int length), {
    const page = Module.vclPage;
    let text = "";
    for (let i = 0; i < length; ++i)
        text += String.fromCharCode(HEAPU16[(value >> 1) + i]);
    page.nodes[node][page.name(property)] = text;
});

EM_JS(void, vcl_set_int, (int node, const char* property, int value), {
    const page = Module.vclPage;
    page.nodes[node][page.name(property)] = value;
});

EM_JS(void, vcl_set_bool, (int node, const char* property, bool value), {
    const page = Module.vclPage;
    page.nodes[node][page.name(property)] = !!value;
});

// Null removes the attribute, whereas an empty string sets it to an empty value.
EM_JS(void, vcl_set_attribute, (int node, const char* name, const char* value), {
    const page = Module.vclPage;
    if (value)
        page.nodes[node].setAttribute(page.name(name), UTF8ToString(value));
    else
        page.nodes[node].removeAttribute(page.name(name));
});

EM_JS(void, vcl_add_class, (int node, const char* name), {
    const page = Module.vclPage;
    page.nodes[node].classList.add(page.name(name));
});

EM_JS(void, vcl_set_style, (int node, const char* property, const char* value), {
    const page = Module.vclPage;
    page.nodes[node].style[page.name(property)] = UTF8ToString(value);
});

EM_JS(void, vcl_set_pixels, (int node, const char* property, int pixels), {
    const page = Module.vclPage;
    page.nodes[node].style[page.name(property)] = pixels + "px";
});

EM_JS(void, vcl_place, (int node, int left, int top, int width, int height), {
    const style = Module.vclPage.nodes[node].style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
});

// The font shorthand does not cover colour or decoration, so all three are written each time and
// nothing of the previous font lingers.
EM_JS(void, vcl_show_font, (int node, const char* font, const char* color, const char* decoration), {
    const style = Module.vclPage.nodes[node].style;
    style.font = UTF8ToString(font);
    style.color = UTF8ToString(color);
    style.textDecoration = UTF8ToString(decoration);
});

EM_JS(void, vcl_set_selection_range, (int node, int start, int end), {
    Module.vclPage.nodes[node].setSelectionRange(start, end);
});

// Expects four bytes per pixel in the order red, green, blue, alpha, rows from the top without
// padding: a 3 x 2 picture takes 24 bytes. The pixels replace what the canvas held, without
// blending.
EM_JS(void, vcl_put_pixels, (int canvas, const unsigned* rgba, int width, int height), {
    const context = Module.vclPage.nodes[canvas].getContext("2d");
    const image = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgba, rgba + 4 * width * height));
    context.putImageData(image, 0, 0);
});

// A property that is missing or not a string reads as empty, and even then a buffer is allocated
// that has to be freed.
EM_JS(char*, vcl_get_text, (int node, const char* property, int* size), {
    const page = Module.vclPage;
    const value = page.nodes[node][page.name(property)];
    return page.utf8(typeof value === "string" ? value : "", size);
});

// Unlike vcl_get_text, this converts any value, so a missing property reads as the word
// "undefined".
EM_JS(char16_t*, vcl_get_utf16, (int node, const char* property, int* length), {
    const page = Module.vclPage;
    return page.utf16(String(page.nodes[node][page.name(property)]), length);
});

EM_JS(bool, vcl_get_bool, (int node, const char* property), {
    const page = Module.vclPage;
    return !!page.nodes[node][page.name(property)];
});

EM_JS(int, vcl_get_int, (int node, const char* property), {
    const page = Module.vclPage;
    return page.nodes[node][page.name(property)];
});

// Also true when the focus is on an element inside the node.
EM_JS(bool, vcl_holds_focus, (int node), {
    return Module.vclPage.nodes[node].contains(document.activeElement);
});

EM_JS(bool, vcl_focus_at_body, (), {
    const active = document.activeElement;
    return !active || active === document.body;
});

// Null means that the event carries no text, and the length is then left unwritten. An empty
// insertion gives a buffer with length 0, so the pointer has to be tested first.
EM_JS(char16_t*, vcl_event_insertion, (int event, int* length), {
    const page = Module.vclPage;
    const input = page.nodes[event];
    let inserted = input.data;
    if (inserted === null || inserted === undefined) {
        if (!input.dataTransfer)
            return 0;
        inserted = input.dataTransfer.getData("text/plain");
    }
    return page.utf16(inserted, length);
});

// The event has a number while the program handles it; the number is freed after, also when the
// handler fails.
EM_JS(void, vcl_listen, (int node, const char* name, int target, int what, int item, bool capture), {
    const page = Module.vclPage;
    page.nodes[node].addEventListener(page.name(name), (event) => {
        const id = page.keep(event);
        try {
            // The number is valid only during this call; a handler that kept it could later reach
            // another node in the same slot.
            _vcl_page_event(target, what, item, id);
        } finally {
            page.forget(id);
        }
    }, capture);
});

// The measuring context takes a font only when it changes: setting one has it parsed again.
EM_JS(void, vcl_measure_text, (const char* font, const char* text, double* measures), {
    const page = Module.vclPage;
    const fontText = UTF8ToString(font);
    if (page.measuringFont !== fontText) {
        page.measuring.font = fontText;
        // Remembers the text as requested, because the context may give its font back in a
        // normalised form that would never compare equal.
        page.measuringFont = fontText;
    }
    const metrics = page.measuring.measureText(UTF8ToString(text));
    HEAPF64[measures >> 3] = metrics.width;
    HEAPF64[(measures >> 3) + 1] = metrics.fontBoundingBoxAscent;
    HEAPF64[(measures >> 3) + 2] = metrics.fontBoundingBoxDescent;
});

namespace vcl_web {

// Gives back the number only. The element is not taken out of the page here.
Node::~Node()
{
    if (id_ != NoNode)
        vcl_forget(id_);
}

Node NewElement(const char* tag, const char* className)
{
    return Node(vcl_create(tag, className));
}

// Copies by size rather than up to a zero byte, then frees the buffer, so the caller's pointer is
// dead afterwards.
std::string TakeText(char* text, int size)
{
    std::string taken(text, static_cast<std::size_t>(size));
    std::free(text);
    return taken;
}

std::u16string TakeUtf16(char16_t* text, int length)
{
    std::u16string taken(text, static_cast<std::size_t>(length));
    std::free(text);
    return taken;
}

std::string GetText(int node, const char* property)
{
    int size = 0;
    char* text = vcl_get_text(node, property, &size);
    return TakeText(text, size);
}

std::u16string GetUtf16(int node, const char* property)
{
    int length = 0;
    char16_t* text = vcl_get_utf16(node, property, &length);
    return TakeUtf16(text, length);
}

}  // namespace vcl_web
