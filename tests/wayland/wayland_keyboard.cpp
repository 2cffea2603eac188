// A person's keyboard for the tests on a Wayland compositor: one virtual keyboard
// with one US keymap for its whole life, driven by lines on standard input:
//   type TEXT    types TEXT, character by character (what the US layout has)
//   press KEYS   presses one key or a combination, spelt as xdotool spells it:
//                Return, Escape, ctrl+l
// It answers each line with "done" once the compositor has taken every request,
// or with "error: ..." and carries on.
//
// The keymap is sent once only: GTK 3 drops keys (Return, Escape, Ctrl+L) that
// come just after a keyboard's keymap has changed, as it does when a new
// keyboard is made for every command.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

const unsigned kKeyReleased = 0;
const unsigned kKeyPressed = 1;
const unsigned kKeymapFormatXkbV1 = 1;  // wl_keyboard's format for a text keymap
const unsigned kEvdevOffset = 8;        // xkb key codes are evdev codes plus 8
// A key held for less than this may be taken for a bounce; typing slower than
// this is what GTK's location bar expects of a person.
const long kKeyGapMicroseconds = 8000;

struct Globals {
    wl_seat* seat;
    zwp_virtual_keyboard_manager_v1* keyboards;
};

struct Keyboard {
    wl_display* display;
    zwp_virtual_keyboard_v1* device;
    xkb_keymap* keymap;
    unsigned shiftMask;
    unsigned controlMask;
    unsigned altMask;
};

// Where a keysym sits on the keymap: its key, and whether it needs Shift.
struct KeyPosition {
    xkb_keycode_t keycode;
    bool shifted;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t)
{
    Globals* globals = static_cast<Globals*>(data);
    if (strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == NULL) {
        globals->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

unsigned ModifierMask(xkb_keymap* keymap, const char* name)
{
    xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : 1u << index;
}

bool SendKeymap(Keyboard* keyboard)
{
    char* text = xkb_keymap_get_as_string(keyboard->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (text == NULL) {
        return false;
    }
    const size_t size = strlen(text) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    if (written) {
        zwp_virtual_keyboard_v1_keymap(keyboard->device, kKeymapFormatXkbV1, fd, size);
    }
    if (fd >= 0) {
        close(fd);
    }
    free(text);
    return written;
}

bool MakeKeymap(Keyboard* keyboard)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == NULL) {
        return false;
    }
    xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    keyboard->keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (keyboard->keymap == NULL) {
        return false;
    }
    keyboard->shiftMask = ModifierMask(keyboard->keymap, XKB_MOD_NAME_SHIFT);
    keyboard->controlMask = ModifierMask(keyboard->keymap, XKB_MOD_NAME_CTRL);
    keyboard->altMask = ModifierMask(keyboard->keymap, XKB_MOD_NAME_ALT);
    return true;
}

bool ConnectKeyboard(Keyboard* keyboard)
{
    keyboard->display = wl_display_connect(NULL);
    if (keyboard->display == NULL) {
        fprintf(stderr, "wayland_keyboard: no Wayland display\n");
        return false;
    }
    Globals globals = {NULL, NULL};
    wl_registry* registry = wl_display_get_registry(keyboard->display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(keyboard->display);
    if (globals.seat == NULL || globals.keyboards == NULL) {
        fprintf(stderr, "wayland_keyboard: the compositor offers no seat or no virtual "
                        "keyboards\n");
        return false;
    }
    keyboard->device =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    if (!MakeKeymap(keyboard) || !SendKeymap(keyboard)) {
        fprintf(stderr, "wayland_keyboard: no US keymap\n");
        return false;
    }
    return wl_display_roundtrip(keyboard->display) >= 0;
}

bool FindKey(const Keyboard& keyboard, xkb_keysym_t wanted, KeyPosition* position)
{
    const xkb_keycode_t last = xkb_keymap_max_keycode(keyboard.keymap);
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keyboard.keymap); code <= last; ++code) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* syms = NULL;
            int count = xkb_keymap_key_get_syms_by_level(keyboard.keymap, code, 0, level, &syms);
            if (count == 1 && syms[0] == wanted) {
                *position = {code, level == 1};
                return true;
            }
        }
    }
    return false;
}

unsigned Milliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void SendKey(Keyboard* keyboard, xkb_keycode_t code, unsigned state)
{
    zwp_virtual_keyboard_v1_key(keyboard->device, Milliseconds(), code - kEvdevOffset, state);
    wl_display_roundtrip(keyboard->display);
    usleep(kKeyGapMicroseconds);
}

void StrikeKey(Keyboard* keyboard, KeyPosition key, unsigned modifiers)
{
    const unsigned held = modifiers | (key.shifted ? keyboard->shiftMask : 0);
    if (held != 0) {
        zwp_virtual_keyboard_v1_modifiers(keyboard->device, held, 0, 0, 0);
    }
    SendKey(keyboard, key.keycode, kKeyPressed);
    SendKey(keyboard, key.keycode, kKeyReleased);
    if (held != 0) {
        zwp_virtual_keyboard_v1_modifiers(keyboard->device, 0, 0, 0, 0);
    }
}

bool TypeText(Keyboard* keyboard, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p) {
        KeyPosition key;
        if (!FindKey(*keyboard, xkb_utf32_to_keysym(static_cast<unsigned char>(*p)), &key)) {
            printf("error: no key types '%c'\n", *p);
            return false;
        }
        StrikeKey(keyboard, key, 0);
    }
    return true;
}

unsigned NamedModifier(const Keyboard& keyboard, const char* name)
{
    if (strcmp(name, "ctrl") == 0) {
        return keyboard.controlMask;
    }
    if (strcmp(name, "shift") == 0) {
        return keyboard.shiftMask;
    }
    if (strcmp(name, "alt") == 0) {
        return keyboard.altMask;
    }
    return 0;
}

// "ctrl+l": the modifiers before the last "+", then the key's keysym name.
bool PressKeys(Keyboard* keyboard, char* keys)
{
    unsigned modifiers = 0;
    char* name = keys;
    for (char* plus = strchr(name, '+'); plus != NULL && plus[1] != '\0';
         plus = strchr(name, '+')) {
        *plus = '\0';
        const unsigned mask = NamedModifier(*keyboard, name);
        if (mask == 0) {
            printf("error: no modifier is called %s\n", name);
            return false;
        }
        modifiers |= mask;
        name = plus + 1;
    }
    KeyPosition key;
    xkb_keysym_t sym = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol || !FindKey(*keyboard, sym, &key)) {
        printf("error: no key is called %s\n", name);
        return false;
    }
    // A letter with Ctrl is the letter's own key, unshifted, as a person presses it.
    StrikeKey(keyboard, key, modifiers);
    return true;
}

bool RunCommand(Keyboard* keyboard, char* line)
{
    line[strcspn(line, "\n")] = '\0';
    if (strncmp(line, "type ", 5) == 0) {
        return TypeText(keyboard, line + 5);
    }
    if (strncmp(line, "press ", 6) == 0) {
        return PressKeys(keyboard, line + 6);
    }
    printf("error: unknown command: %s\n", line);
    return false;
}

}  // namespace

int main()
{
    Keyboard keyboard = {};
    if (!ConnectKeyboard(&keyboard)) {
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char line[4096];
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (RunCommand(&keyboard, line)) {
            printf("done\n");
        }
        fflush(stdout);
        if (wl_display_roundtrip(keyboard.display) < 0) {
            return 1;
        }
    }
    return 0;
}
