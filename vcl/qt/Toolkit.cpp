// Starting the toolkit, and turning texts, colours and fonts into the toolkit's own.
#include "vcl/qt/Widgets.h"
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

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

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

// System colours as the toolkit's palette, so that its own drawing (button faces, selection)
// matches the colours the layout names.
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
    new QApplication(argc, argv);  // kept to the end of the process
    if (!identity.Name.empty())
        QCoreApplication::setApplicationName(ToQString(identity.Name));  // the window's class
    // Desktops match the window to its launcher by the desktop entry's name.
    if (!identity.DesktopEntryId.empty())
        QGuiApplication::setDesktopFileName(ToQString(identity.DesktopEntryId));
    SetInstalledWindowIcon(identity.DesktopEntryId);
    LoadToolkitTranslations();
    // One style and one colour scheme on every desktop, as the layout was drawn for.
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

// Faces to use when a named face is missing, the closest first. DejaVu Sans gives "0" the same
// 13-pixel height at 11 pixels that the original sans face has; Liberation Serif has the
// metrics of the serif face it replaces.
static QString FindFamily(const std::string& name)
{
    static const std::pair<const char*, std::vector<const char*>> substitutes[] = {
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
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

