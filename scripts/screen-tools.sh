# What the screenshot scripts share, on a virtual X server with no window manager. Sourced, with
# $out set to the folder the pictures go to:
#   source "$(dirname "$0")/screen-tools.sh"

scale=${QT_SCALE_FACTOR:-1}
# The designed window positions are in device-independent pixels; xdotool works in screen pixels.
px() { echo $(($1 * ${scale%.*})); }

# The first visible window whose title starts with $1, waiting up to ten seconds for it.
windowId() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}

# With no window manager a window keeps its designed place and size, the main window too, so
# the picture is cut from the whole screen at the window's geometry.
shoot() {
    local id=$1 file=$2 key value x=0 y=0 width=0 height=0
    while IFS='=' read -r key value; do
        case $key in
            X) x=$value ;;
            Y) y=$value ;;
            WIDTH) width=$value ;;
            HEIGHT) height=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$id")
    import -window root "$out/screen.png"
    convert "$out/screen.png" -crop "${width}x${height}+${x}+${y}" +repage "$file"
    rm "$out/screen.png"
    echo "$file"
}

click() { xdotool mousemove --window "$1" "$(px "$2")" "$(px "$3")" click 1; }

# With no window manager to maximize it, the main window is given the whole screen.
fillScreen() {
    xdotool windowmove "$1" 0 0
    xdotool windowsize "$1" "$(px 1280)" "$(px 800)"
    sleep 0.5
}
