// The file readers over all of the game's content: every property list
// (stages, sprite sheets, particle settings), every JSON file (skeletons)
// and every picture under Resources/, read into memory first so that only
// parsing and decoding are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/PlistParser.h"
#include "engine/render/PngDecoder.h"

namespace {

// One file held whole in memory. The name is its full path, which serves as the sort key and
// labels error messages.
struct Document {
    std::string name;
    std::string text;
};

// Walks the folder tree and keeps regular files whose extension equals the given one, dot included
// and case-sensitive: ".png" does not match "A.PNG". No match gives an empty list; a folder that
// cannot be opened throws.
std::vector<Document> contentFiles(const std::string& extension) {
    std::vector<Document> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PELLORY_BENCH_RESOURCES_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        documents.push_back({entry.path().string(), text.str()});
    }
    // Directory iteration has no specified order, so sorting by path keeps the parsing order the
    // same from run to run.
    std::sort(documents.begin(), documents.end(),
              [](const Document& a, const Document& b) { return a.name < b.name; });
    return documents;
}

// Call it after the timed loop, when iterations() covers the whole run: files of 1000 bytes in
// total over 50 iterations count as 50000 bytes. For pictures these are compressed bytes, not
// pixels.
void setBytes(benchmark::State& state, const std::vector<Document>& documents) {
    std::size_t bytes = 0;
    for (const Document& document : documents) bytes += document.text.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["files"] = static_cast<double>(documents.size());
}

void BM_AllPropertyLists(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the files are read only on the first call.
    static const std::vector<Document> documents = contentFiles(".plist");
    for (auto _ : state) {
        for (const Document& document : documents) {
            ReadResult<ValueMap> map = PlistParser::parse(document.text, document.name);
            if (!map) state.SkipWithError(map.getError().c_str());
            // Keeps the compiler from dropping the unused result. Destroying the result at the end
            // of each turn is timed too.
            benchmark::DoNotOptimize(map);
        }
    }
    setBytes(state, documents);
}
// One iteration covers the whole set, so the reported time is for all files together, not per
// file.
BENCHMARK(BM_AllPropertyLists)->Unit(benchmark::kMicrosecond);

void BM_AllJsonFiles(benchmark::State& state) {
    static const std::vector<Document> documents = contentFiles(".json");
    for (auto _ : state) {
        for (const Document& document : documents) {
            ReadResult<Json> json = Json::parse(document.text);
            // Json::parse is not given the path, so it is put in front of the message here.
            if (!json) state.SkipWithError((document.name + ": " + json.getError()).c_str());
            benchmark::DoNotOptimize(json);
        }
    }
    setBytes(state, documents);
}
BENCHMARK(BM_AllJsonFiles)->Unit(benchmark::kMicrosecond);

void BM_AllPictures(benchmark::State& state) {
    static const std::vector<Document> documents = contentFiles(".png");
    std::vector<std::vector<std::uint8_t>> files;
    // The decoder takes unsigned bytes, so the text is copied before timing starts. Index i must
    // stay the same file in both lists, as the error message relies on it.
    for (const Document& document : documents) files.emplace_back(document.text.begin(), document.text.end());
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            ReadResult<Image> image = PngDecoder::read(files[i]);
            if (!image) state.SkipWithError((documents[i].name + ": " + image.getError()).c_str());
            benchmark::DoNotOptimize(image);
        }
    }
    setBytes(state, documents);
}
BENCHMARK(BM_AllPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
