// vorlenta-metafile wmf|emf FILE
// Writes the metafile FILE as SVG to standard output and exits with 0; any other
// exit means the file could not be converted. The program runs it as a process
// of its own, with a time limit, because the libraries that read metafiles are
// old C code: a damaged file can at worst end this process, never the program.
//
// The SVG's canvas is the metafile's frame: width and height are its natural
// size at 96 pixels per inch, and what it draws lies where the frame puts it.

#include "platform/metafile/MetafileHeader.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kMaxInputBytes = 64L * 1024 * 1024;
constexpr rlim_t kMaxMemoryBytes = 1024UL * 1024 * 1024;
constexpr rlim_t kMaxCpuSeconds = 20;

// What a damaged file can take of the machine, whoever runs the converter.
void LimitResources()
{
    const rlimit memory{kMaxMemoryBytes, kMaxMemoryBytes};
    setrlimit(RLIMIT_AS, &memory);
    const rlimit cpu{kMaxCpuSeconds, kMaxCpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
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

wmfAPI* OpenWmf(std::vector<unsigned char>& bytes, wmfD_Rect& extent)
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
    if (wmf_mem_open(api, bytes.data(), long(bytes.size())) != wmf_E_None
        || wmf_scan(api, 0, &extent) != wmf_E_None) {
        wmf_api_destroy(api);
        return nullptr;
    }
    return api;
}

int ConvertWmf(std::vector<unsigned char>& bytes, const MetafileHeader& header)
{
    wmfD_Rect frame;
    if (header.placeable) {
        std::vector<unsigned char> probe = WmfFrameProbe(bytes.data(), bytes.size(), header);
        wmfAPI* probeApi = OpenWmf(probe, frame);
        if (probeApi == nullptr)
            return 3;
        wmf_api_destroy(probeApi);
    }
    wmfD_Rect extent;
    wmfAPI* api = OpenWmf(bytes, extent);
    if (api == nullptr)
        return 3;
    wmf_svg_t* svg = WMF_SVG_GetData(api);
    svg->out = wmf_stream_create(api, stdout);
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    if (header.placeable) {
        svg->bbox = frame;
        svg->width = unsigned(header.width);
        svg->height = unsigned(header.height);
    } else {
        unsigned width = 0, height = 0;
        wmf_display_size(api, &width, &height, MetafilePixelsPerInch, MetafilePixelsPerInch);
        if (width < 1 || height < 1 || width > MetafileMaxSide || height > MetafileMaxSide) {
            wmf_api_destroy(api);
            return 4;
        }
        svg->bbox = extent;
        svg->width = width;
        svg->height = height;
    }
    // The player writes the extent it finds into its argument: the canvas keeps its own.
    wmfD_Rect played_extent = extent;
    const bool played = wmf_play(api, 0, &played_extent) == wmf_E_None;
    wmf_api_destroy(api);
    return played ? 0 : 3;
}

// emf2svg's canvas is the drawing's bounds; the root element is written again
// with the frame as its view box and the natural size as its size.
int ConvertEmf(std::vector<unsigned char>& bytes, const MetafileHeader& header)
{
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    char nameSpace[] = "";
    options.nameSpace = nameSpace;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &out, &length, &options);
    const std::string svg = converted == 1 && out != nullptr ? std::string(out, length) : std::string();
    std::free(out);
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos)
        return 3;
    char root[512];
    std::snprintf(root, sizeof root,
                  "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\" preserveAspectRatio=\"none\">",
                  header.width, header.height, header.frameX, header.frameY, header.frameWidth,
                  header.frameHeight);
    const std::string result = svg.substr(0, open) + root + svg.substr(close + 1);
    return std::fwrite(result.data(), 1, result.size(), stdout) == result.size() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    LimitResources();
    if (argc != 3 || (std::strcmp(argv[1], "wmf") != 0 && std::strcmp(argv[1], "emf") != 0)) {
        std::fprintf(stderr, "uso: vorlenta-metafile wmf|emf FILE\n");
        return 2;
    }
    const MetafileKind kind = std::strcmp(argv[1], "wmf") == 0 ? MetafileKind::Wmf : MetafileKind::Emf;
    std::vector<unsigned char> bytes;
    if (!ReadInput(argv[2], bytes))
        return 2;
    const MetafileHeader header = ReadMetafileHeader(bytes.data(), bytes.size(), kind);
    if (header.status != MetafileHeaderStatus::Ok)
        return 2;
    const int result = kind == MetafileKind::Wmf ? ConvertWmf(bytes, header) : ConvertEmf(bytes, header);
    return std::fflush(stdout) == 0 ? result : 3;
}
