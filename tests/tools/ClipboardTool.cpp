// Another program's side of the clipboard, for the window tests:
//
//   ClipboardTool put TYPE FILE [TYPE FILE ...]  offers the files' bytes
//       under the types, says "ready" and serves them until another
//       program takes the clipboard (or a minute passes);
//   ClipboardTool read TYPE                      writes the bytes offered
//       under the type to standard output (status 1 when none came);
//   ClipboardTool hang TYPE                      owns the clipboard, names
//       the type when asked what it offers, and never sends the data.
//
// Put and read go through the toolkit as any program's would; the owner
// that never answers speaks X11 itself, since the toolkit always answers.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kServeSeconds = 60;

std::string ReadFile(char const* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Ready()
{
    std::cout << "ready" << std::endl;
}

int Put(int argc, char** argv)
{
    GdkClipboard* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    std::vector<GdkContentProvider*> providers;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string const bytes = ReadFile(argv[i + 1]);
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        providers.push_back(gdk_content_provider_new_for_bytes(argv[i], data));
        g_bytes_unref(data);
    }
    GdkContentProvider* union_ = gdk_content_provider_new_union(providers.data(), providers.size());
    if (!gdk_clipboard_set_content(clipboard, union_))
        return 1;
    g_object_unref(union_);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_signal_connect(clipboard, "changed", G_CALLBACK(+[](GdkClipboard* board, GMainLoop* running) {
                         if (!gdk_clipboard_is_local(board))
                             g_main_loop_quit(running);
                     }),
                     loop);
    g_timeout_add_seconds(kServeSeconds, +[](gpointer running) {
        g_main_loop_quit(static_cast<GMainLoop*>(running));
        return G_SOURCE_REMOVE;
    }, loop);
    Ready();
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}

struct SRead {
    GMainLoop* loop = nullptr;
    std::string bytes;
    bool ok = false;
};

int Read(char const* type)
{
    GdkClipboard* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    SRead read;
    read.loop = g_main_loop_new(nullptr, FALSE);
    // The formats of another owner arrive shortly after start.
    g_timeout_add(300, +[](gpointer data) {
        g_main_loop_quit(static_cast<SRead*>(data)->loop);
        return G_SOURCE_REMOVE;
    }, &read);
    g_main_loop_run(read.loop);
    char const* types[] = {type, nullptr};
    gdk_clipboard_read_async(
        clipboard, types, G_PRIORITY_DEFAULT, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            auto* state = static_cast<SRead*>(data);
            GInputStream* stream = gdk_clipboard_read_finish(GDK_CLIPBOARD(source), result, nullptr, nullptr);
            if (stream == nullptr) {
                g_main_loop_quit(state->loop);
                return;
            }
            // The bytes come in through the main loop: never block on them.
            GOutputStream* memory = g_memory_output_stream_new_resizable();
            g_output_stream_splice_async(
                memory, stream,
                static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                                      G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
                G_PRIORITY_DEFAULT, nullptr,
                +[](GObject* target, GAsyncResult* spliced, gpointer data) {
                    auto* done = static_cast<SRead*>(data);
                    if (g_output_stream_splice_finish(G_OUTPUT_STREAM(target), spliced, nullptr) >= 0) {
                        auto* out = G_MEMORY_OUTPUT_STREAM(target);
                        done->bytes.assign(static_cast<char const*>(g_memory_output_stream_get_data(out)),
                                           g_memory_output_stream_get_data_size(out));
                        done->ok = true;
                    }
                    g_main_loop_quit(done->loop);
                },
                state);
            g_object_unref(stream);
            g_object_unref(memory);
        },
        &read);
    g_timeout_add_seconds(10, +[](gpointer data) {
        g_main_loop_quit(static_cast<SRead*>(data)->loop);
        return G_SOURCE_REMOVE;
    }, &read);
    g_main_loop_run(read.loop);
    g_main_loop_unref(read.loop);
    if (!read.ok)
        return 1;
    std::fwrite(read.bytes.data(), 1, read.bytes.size(), stdout);
    return 0;
}

// Answers what it offers, and nothing else, ever.
int Hang(char const* type)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    Window const window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom const clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom const targets = XInternAtom(display, "TARGETS", False);
    Atom const offered = XInternAtom(display, std::strcmp(type, "text/plain;charset=utf-8") == 0 ? "UTF8_STRING" : type,
                                     False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    XFlush(display);
    Ready();
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(kServeSeconds);
    while (std::chrono::steady_clock::now() < end) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            break;
        if (event.type != SelectionRequest || event.xselectionrequest.target != targets)
            continue;
        XSelectionRequestEvent const& request = event.xselectionrequest;
        Atom const list[] = {targets, offered};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(list), 2);
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = request.property;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, 0, &reply);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    std::string const command = argv[1];
    if (command == "hang")
        return Hang(argv[2]);
    if (!gtk_init_check())
        return 1;
    if (command == "put")
        return Put(argc, argv);
    if (command == "read")
        return Read(argv[2]);
    return 2;
}
