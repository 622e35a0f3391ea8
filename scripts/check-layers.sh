#!/bin/sh
# The core's layers include only downward (document < render < files < commands), and none of
# them includes or links Qt; the window's panels include no other panel. Prints every offending
# line; exits 1 when there is one.
set -u
cd "$(dirname "$0")/.."
status=0
report() {
    echo "$1" >&2
    status=1
}

# Each layer with the layers it may include.
allowed() {
    case "$1" in
    document) echo "document" ;;
    render) echo "document render" ;;
    files) echo "document render files" ;;
    commands) echo "document render files commands" ;;
    esac
}

qtInclude='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|qt)'
for layer in document render files commands; do
    ok=$(allowed "$layer")
    for file in $(find "$layer" -name '*.h' -o -name '*.cpp' | sort); do
        # Qt headers are <Q...>, <Qt...> or <qt...>.
        if grep -q -E "$qtInclude" "$file"; then
            grep -n -E "$qtInclude" "$file" | sed "s|^|$file:|; s|\$|: a Qt header in the core|" >&2
            status=1
        fi
        for inc in $(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/p' "$file"); do
            case " $ok " in
            *" $inc "*) ;;
            *) report "$file: includes $inc/, above or beside $layer/" ;;
            esac
        done
    done
    if find "$layer" -name CMakeLists.txt -exec grep -n 'Qt6::\|Qt::' {} + | grep .; then
        report "$layer/: links Qt"
    fi
done

# The exporter is the core alone.
if grep -rn -E "$qtInclude" cli; then
    report "cli/: includes Qt"
fi
if grep -n 'Qt6::\|Qt::' cli/CMakeLists.txt; then
    report "cli/: links Qt"
fi
# The window's parts: a panel (ui/*_panel.*, ui/*_pane.*) includes no other part; a
# controller (ui/*_controller.*) includes only the panels, which MainWindow gives it through
# its WindowContext, and no other controller; no part includes the main window's header.
# (bevel_panel is a control, the preview pane's frame.)
partKind() {
    case "$1" in
    ui/bevel_panel.*) ;;
    ui/*_panel.h | ui/*_panel.cpp | ui/*_pane.h | ui/*_pane.cpp) echo panel ;;
    ui/*_controller.h | ui/*_controller.cpp) echo controller ;;
    esac
}
for file in $(find ui -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) | sort); do
    kind=$(partKind "$file")
    [ -n "$kind" ] || continue
    own=$(basename "$file" | sed -E 's/\.(h|cpp)$//')
    for inc in $(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui\/([a-z_]+)\.h".*/\1/p' "$file"); do
        [ "$inc" = "$own" ] && continue
        included=$(partKind "ui/$inc.h")
        if [ "$inc" = main_window ] || [ "$included" = controller ] || { [ "$kind" = panel ] && [ -n "$included" ]; }; then
            report "$file: includes ui/$inc.h, another part of the window"
        fi
    done
done
# MainWindow's own code stays in its three files; a new concern is a panel or a controller.
for file in $(grep -l -E '\bMainWindow::[A-Za-z~]' ui/*.cpp); do
    case "$file" in
    ui/main_window.cpp | ui/main_window_controls.cpp | ui/main_window_editing.cpp) ;;
    *) report "$file: defines MainWindow's methods outside main_window.cpp, main_window_controls.cpp, main_window_editing.cpp" ;;
    esac
done
exit $status
