// Starting the toolkit, and turning texts, colors and fonts into the toolkit's own.
#include "vcl/qt/Widgets.h"
#include "rtl/Text.h"
#include "vcl/ProgramName.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPalette>
#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace vcl_qt {

static std::string ProgramPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("program") : path.string();
}

// The window icon, from where the package installs it for the desktop's icon theme. Looked up
// by path, not through the theme, which would read the theme's whole index at every start.
static void SetInstalledWindowIcon(const std::string& desktopEntryId)
{
    if (desktopEntryId.empty())
        return;
    const QString icon = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                "icons/hicolor/48x48/apps/" + ToQString(desktopEntryId) + ".png");
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));
}

// The toolkit's own texts (an edit box's context menu) in the user's language, when the
// system has them.
static void LoadToolkitTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// System colors as the toolkit's palette, so that its own drawing (button faces, selection)
// matches the colors the layout names.
static QPalette SchemePalette()
{
    QPalette palette;
    const std::pair<QPalette::ColorRole, TColor> roles[] = {
        {QPalette::Window, clBtnFace},         {QPalette::WindowText, clWindowText},
        {QPalette::Base, clWindow},            {QPalette::AlternateBase, clBtnFace},
        {QPalette::Text, clWindowText},        {QPalette::Button, clBtnFace},
        {QPalette::ButtonText, clBtnText},     {QPalette::Highlight, clHighlight},
        {QPalette::HighlightedText, clHighlightText}, {QPalette::Light, clBtnHighlight},
        {QPalette::Midlight, cl3DLight},       {QPalette::Mid, clBtnShadow},
        {QPalette::Dark, clBtnShadow},         {QPalette::Shadow, cl3DDkShadow},
        {QPalette::ToolTipBase, clInfoBk},     {QPalette::ToolTipText, clInfoText},
        {QPalette::PlaceholderText, clGrayText},
    };
    for (const auto& [role, color] : roles)
        palette.setColor(QPalette::All, role, ToQColor(color));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, ToQColor(clGrayText));
    return palette;
}

// The window system the toolkit tried to open, in words, for the line that says it could not.
static std::string WindowSystemTried()
{
    const auto quoted = [](const char* name) {
        return std::string("\"").append(qEnvironmentVariable(name).toStdString()).append("\"");
    };
    std::vector<std::string> displays;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        displays.push_back("the Wayland display " + quoted("WAYLAND_DISPLAY"));
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        displays.push_back("the X display " + quoted("DISPLAY"));
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::string tried = "the platform " + quoted("QT_QPA_PLATFORM") + " (QT_QPA_PLATFORM) does not start";
        for (std::size_t i = 0; i < displays.size(); ++i)
            tried += (i == 0 ? " on " : " or ") + displays[i];
        return tried;
    }
    switch (displays.size()) {
    case 0: return "no display is set (DISPLAY, WAYLAND_DISPLAY)";
    case 1: return displays[0] + " does not answer";
    default: return "neither " + displays[0] + " nor " + displays[1] + " answers";
    }
}

// The toolkit's messages while it starts, held back until it is known whether it could: when
// it cannot open a window it says so over several lines and aborts, which the layer answers
// with one line and status 1 instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
static std::vector<HeldMessage> heldMessages;

static void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        layer::CannotOpenWindow(WindowSystemTried());
    heldMessages.push_back({type, context.file, context.function, context.category, context.line, text});
}

// Starts the toolkit's application object, or ends the program when it cannot open windows.
static void StartApplication(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    new QApplication(argc, argv);  // kept to the end of the process
    qInstallMessageHandler(previous);
    const auto orNull = [](const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); };
    for (const HeldMessage& held : heldMessages)
        previous(held.type, QMessageLogContext(orNull(held.file), held.line, orNull(held.function), orNull(held.category)),
                 held.text);
    heldMessages.clear();
}

void EnsureToolkit()
{
    if (QApplication::instance())
        return;
    // The layout is scaled to the screen's density by the form itself (TForm::ScaleToScreen),
    // in whole pixels; the toolkit's own scaling would stretch it a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The toolkit gets the program's path and nothing else: the program takes no command line.
    // A program with a name of its own passes that instead, as the window's instance name.
    const TProgramIdentity& identity = ProgramIdentity();
    static std::string programPath = !identity.Name.empty() ? identity.Name : ProgramPath();
    static char* argv[] = {programPath.data(), nullptr};
    static int argc = 1;
    StartApplication(argc, argv);
    if (!identity.Name.empty())
        QCoreApplication::setApplicationName(ToQString(identity.Name));  // the window's class
    // Desktops match the window to its launcher by the desktop entry's name.
    if (!identity.DesktopEntryId.empty())
        QGuiApplication::setDesktopFileName(ToQString(identity.DesktopEntryId));
    SetInstalledWindowIcon(identity.DesktopEntryId);
    LoadToolkitTranslations();
    // One style and one color scheme on every desktop, as the layout was drawn for.
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(SchemePalette());
    // The main form's closing ends the run, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibleRoles();
}

QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(ColorToRgb(color).value_or(0));
}

TKey ToKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TKey::Other;
    switch (event.key()) {
    case Qt::Key_Tab: return modifiers & Qt::ShiftModifier ? TKey::BackTab : TKey::Tab;
    case Qt::Key_Backtab: return TKey::BackTab;
    case Qt::Key_PageUp: return TKey::PageUp;
    case Qt::Key_PageDown: return TKey::PageDown;
    case Qt::Key_Home: return TKey::Home;
    case Qt::Key_End: return TKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Space: return TKey::Space;
    case Qt::Key_Escape: return TKey::Escape;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Down: return TKey::Down;
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    default: return TKey::Other;
    }
}

// Faces to use when a named face is missing, the closest first. The labels keep the sizes the
// original faces gave them: in Liberation Sans the plus sign (-23) fits its 14 pixels and the 36
// underscores of the rule line (-11) reach the end of its 216, where DejaVu Sans is too wide for
// the one and too narrow for the other; "0" at 11 pixels is 13 high in it, as in the original.
// Liberation Serif has the metrics of the serif face it replaces.
static QString FindFamily(const std::string& name)
{
    static const std::pair<const char*, std::vector<const char*>> substitutes[] = {
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    };
    const QString family = ToQString(name);
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const auto& [missing, replacements] : substitutes)
        if (SameText(name, missing))
            for (const char* replacement : replacements)
                if (QFontDatabase::hasFamily(replacement))
                    return replacement;
    return family;  // the font system picks its closest face
}

// Asking the font system is slow, and a run uses a handful of names: each is looked up once.
static QString ResolveFamily(const std::string& name)
{
    static std::map<std::string, QString> resolved;
    auto found = resolved.find(name);
    if (found == resolved.end())
        found = resolved.emplace(name, FindFamily(name)).first;
    return found->second;
}

QFont ToQFont(const TFont& font)
{
    QFont result(ResolveFamily(font.Name));
    result.setPixelSize(FontPixelSize(font));
    result.setBold(font.Style.Bold);
    result.setItalic(font.Style.Italic);
    result.setUnderline(font.Style.Underline);
    result.setStrikeOut(font.Style.StrikeOut);
    return result;
}

}  // namespace vcl_qt

