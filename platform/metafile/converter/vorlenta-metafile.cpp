// vorlenta-metafile wmf|emf FILE
//   Writes the metafile FILE as SVG to standard output and exits with
//   MetafileConversion::Converted, or with the status that says why it could not.
// vorlenta-metafile --serve
//   Converts the files that its standard input asks for, one after the other
//   (Serve below): the program keeps one running and so starts it only once.
// The program runs it as a process of its own, with a time limit, because the
// libraries that read metafiles are old C code: a damaged file can at worst end
// or stall this process, never the program.
//
// The SVG's canvas is the metafile's frame: width and height are its natural
// size at 96 pixels per inch, and what it draws lies where the frame puts it.
// What the libraries write is checked and written anew (MetafileSvg): the
// metafile's texts reach the SVG as text, and nothing but what passes leaves.

#include "platform/metafile/MetafileConversion.h"
#include "platform/metafile/MetafileHeader.h"
#include "platform/metafile/MetafileSvg.h"

#include <QRandomGenerator>
#include <QString>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr long kMaxInputBytes = 64L * 1024 * 1024;
constexpr rlim_t kMaxMemoryBytes = 1024UL * 1024 * 1024;
constexpr rlim_t kMaxCpuSeconds = 20;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORLENTA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORLENTA_SANITIZED 1
#endif

// What a damaged file can take of the machine, whoever runs the converter.
// A serving converter gets its processor time file by file (AllowCpu).
void LimitResources(bool single)
{
#ifndef VORLENTA_SANITIZED   // the sanitizers reserve far more address space than this
    const rlimit memory{kMaxMemoryBytes, kMaxMemoryBytes};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{kMaxCpuSeconds, kMaxCpuSeconds};
    if (single)
        setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
}

// Lets the next file take kMaxCpuSeconds of processor time from now on: past
// that, the system ends the converter. (The program stops a conversion earlier,
// by the clock; this holds when nothing is left to stop it.)
void AllowCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur =
        cpu.rlim_max == RLIM_INFINITY ? used + kMaxCpuSeconds : std::min(cpu.rlim_max, used + kMaxCpuSeconds);
    setrlimit(RLIMIT_CPU, &cpu);
}

bool ReadInput(const char* fileName, std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && size <= kMaxInputBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(std::size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// The libwmf sessions of a conversion. Ending one takes longer than the rest of
// a typical conversion, so a serving converter ends them after it has answered.
class WmfSessions {
public:
    WmfSessions() = default;
    WmfSessions(const WmfSessions&) = delete;
    WmfSessions& operator=(const WmfSessions&) = delete;
    ~WmfSessions() { EndAll(); }
    void Add(wmfAPI* api) { apis_.push_back(api); }
    // Keeps the bytes a session reads until the session has ended.
    std::vector<unsigned char>& Keep(std::vector<unsigned char> bytes)
    {
        kept_.push_back(std::move(bytes));
        return kept_.back();
    }
    void EndAll()
    {
        for (wmfAPI* api : apis_)
            wmf_api_destroy(api);
        apis_.clear();
        kept_.clear();
    }

private:
    std::vector<wmfAPI*> apis_;
    std::deque<std::vector<unsigned char>> kept_;
};

// libwmf's SVG player writes a text record's characters into the SVG as they
// are: they go to it escaped, read as Latin-1 (the player writes no encoding).
void (*PlayerDrawText)(wmfAPI*, wmfDrawText_t*) = nullptr;

void DrawEscapedText(wmfAPI* api, wmfDrawText_t* text)
{
    if (text->str == nullptr)
        return;
    QByteArray escaped = EscapeSvgText(QString::fromLatin1(text->str));
    wmfDrawText_t copy = *text;
    copy.str = escaped.data();
    PlayerDrawText(api, &copy);
}

wmfAPI* OpenWmf(std::vector<unsigned char>& bytes, wmfD_Rect& extent, WmfSessions& sessions)
{
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api != nullptr)
            wmf_api_destroy(api);
        return nullptr;
    }
    sessions.Add(api);
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    if (functions->draw_text != DrawEscapedText) {
        PlayerDrawText = functions->draw_text;
        functions->draw_text = DrawEscapedText;
    }
    if (wmf_mem_open(api, bytes.data(), long(bytes.size())) != wmf_E_None || wmf_scan(api, 0, &extent) != wmf_E_None)
        return nullptr;
    return api;
}

MetafileConversion ConvertWmf(std::vector<unsigned char>& bytes, const MetafileHeader& header, FILE* out,
                              WmfSessions& sessions)
{
    wmfD_Rect frame;
    if (header.placeable) {
        std::vector<unsigned char>& probe = sessions.Keep(WmfFrameProbe(bytes.data(), bytes.size(), header));
        if (OpenWmf(probe, frame, sessions) == nullptr)
            return MetafileConversion::Failed;
    }
    wmfD_Rect extent;
    wmfAPI* api = OpenWmf(bytes, extent, sessions);
    if (api == nullptr)
        return MetafileConversion::Failed;
    wmf_svg_t* svg = WMF_SVG_GetData(api);
    svg->out = wmf_stream_create(api, out);
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    if (header.placeable) {
        svg->bbox = frame;
        svg->width = unsigned(header.width);
        svg->height = unsigned(header.height);
    } else {
        unsigned width = 0, height = 0;
        wmf_display_size(api, &width, &height, MetafilePixelsPerInch, MetafilePixelsPerInch);
        if (width < 1 || height < 1 || width > MetafileMaxSide || height > MetafileMaxSide)
            return MetafileConversion::TooLarge;
        svg->bbox = extent;
        svg->width = width;
        svg->height = height;
    }
    // The player writes the extent it finds into its argument: the canvas keeps its own.
    wmfD_Rect played_extent = extent;
    return wmf_play(api, 0, &played_extent) == wmf_E_None ? MetafileConversion::Converted : MetafileConversion::Failed;
}

// A prefix for emf2svg's elements that no file can know beforehand.
QByteArray UnguessablePrefix()
{
    QByteArray prefix("v");
    for (int i = 0; i < 16; ++i)
        prefix.append(char('a' + QRandomGenerator::system()->bounded(26)));
    return prefix;
}

// emf2svg's canvas is the drawing's bounds; the root element is written again
// with the frame as its view box and the natural size as its size. Its texts
// are repaired (RepairEmfText) under a prefix of this conversion's own.
MetafileConversion ConvertEmf(std::vector<unsigned char>& bytes, const MetafileHeader& header, QByteArray& svg,
                              QByteArray& prefix)
{
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    prefix = UnguessablePrefix();
    options.nameSpace = prefix.data();
    options.emfplus = true;
    options.svgDelimiter = true;
    char* converted = nullptr;
    std::size_t length = 0;
    const int status = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &converted, &length, &options);
    const QByteArray written =
        status == 1 && converted != nullptr ? QByteArray(converted, qsizetype(length)) : QByteArray();
    std::free(converted);
    const QByteArray repaired = RepairEmfText(written, prefix);
    const qsizetype open = repaired.indexOf('<' + prefix + ":svg");
    const qsizetype close = open < 0 ? open : repaired.indexOf('>', open);
    if (close < 0)
        return MetafileConversion::Failed;
    char root[640];
    std::snprintf(root, sizeof root,
                  "<%s:svg version=\"1.1\" xmlns:%s=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\" preserveAspectRatio=\"none\">",
                  prefix.constData(), prefix.constData(), header.width, header.height, header.frameX, header.frameY,
                  header.frameWidth, header.frameHeight);
    svg = repaired.left(open) + root + repaired.mid(close + 1);
    return MetafileConversion::Converted;
}

// The SVG a libwmf session wrote into a memory stream.
MetafileConversion ConvertWmfToSvg(std::vector<unsigned char>& bytes, const MetafileHeader& header, QByteArray& svg,
                                   WmfSessions& sessions)
{
    char* written = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&written, &size);
    if (out == nullptr)
        return MetafileConversion::Failed;
    const MetafileConversion status = ConvertWmf(bytes, header, out, sessions);
    std::fclose(out);
    svg = QByteArray(written, qsizetype(size));
    std::free(written);
    return status;
}

// Converts one file, writing the SVG to `out`.
MetafileConversion Convert(const char* kindName, const char* fileName, FILE* out, WmfSessions& sessions)
{
    const bool wmf = std::strcmp(kindName, "wmf") == 0;
    if (!wmf && std::strcmp(kindName, "emf") != 0)
        return MetafileConversion::Unreadable;
    std::vector<unsigned char>& bytes = sessions.Keep({});
    if (!ReadInput(fileName, bytes))
        return MetafileConversion::Unreadable;
    const MetafileKind kind = wmf ? MetafileKind::Wmf : MetafileKind::Emf;
    const MetafileHeader header = ReadMetafileHeader(bytes.data(), bytes.size(), kind);
    if (header.status != MetafileHeaderStatus::Ok)
        return MetafileConversion::Unreadable;
    QByteArray svg, prefix;
    const MetafileConversion status =
        wmf ? ConvertWmfToSvg(bytes, header, svg, sessions) : ConvertEmf(bytes, header, svg, prefix);
    if (status != MetafileConversion::Converted)
        return status;
    const MetafileSvg checked = CheckMetafileSvg(svg, prefix);
    if (checked.status == MetafileSvgStatus::TooComplex)
        return MetafileConversion::TooComplex;
    if (checked.status != MetafileSvgStatus::Ok)
        return MetafileConversion::Failed;
    return std::fwrite(checked.svg.constData(), 1, std::size_t(checked.svg.size()), out)
                   == std::size_t(checked.svg.size())
               ? MetafileConversion::Converted
               : MetafileConversion::Failed;
}

// Converts file after file for one program, so that it starts the converter
// once: each request is a line "wmf|emf LENGTH" followed by the file name in
// LENGTH bytes; each answer a line "STATUS LENGTH" (a MetafileConversion) followed by
// the SVG in LENGTH bytes when converted. Ends when the input ends or is not a request.
int Serve()
{
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char kindName[4] = {};
        unsigned long length = 0;
        if (std::sscanf(line, "%3s %lu", kindName, &length) != 2 || length == 0 || length > 65536)
            return int(MetafileConversion::Unreadable);
        std::string fileName(length, '\0');
        if (std::fread(fileName.data(), 1, length, stdin) != length || fileName.find('\0') != std::string::npos)
            return int(MetafileConversion::Unreadable);
        char* svg = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&svg, &size);
        if (out == nullptr)
            return int(MetafileConversion::Failed);
        WmfSessions sessions;
        AllowCpu();
        const MetafileConversion status = Convert(kindName, fileName.c_str(), out, sessions);
        std::fclose(out);
        const bool converted = status == MetafileConversion::Converted;
        std::printf("%d %zu\n", int(status), converted ? size : 0);
        if (converted)
            std::fwrite(svg, 1, size, stdout);
        std::free(svg);
        if (std::fflush(stdout) != 0)
            return int(MetafileConversion::Failed);
        sessions.EndAll();
        malloc_trim(0);   // a converter waiting for the next file holds no more than it needs
    }
    return int(MetafileConversion::Converted);
}

}   // namespace

int main(int argc, char** argv)
{
    LimitResources(argc == 3);
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0)
        return Serve();
    if (argc != 3) {
        std::fprintf(stderr, "uso: vorlenta-metafile wmf|emf FILE\n     vorlenta-metafile --serve\n");
        return int(MetafileConversion::Unreadable);
    }
    WmfSessions sessions;
    const MetafileConversion result = Convert(argv[1], argv[2], stdout, sessions);
    return int(std::fflush(stdout) == 0 ? result : MetafileConversion::Failed);
}
