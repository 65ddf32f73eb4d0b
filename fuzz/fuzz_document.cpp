// Fuzzes the document container and loadDoc: the input is read as a
// container file, as one encoded block and as a plain XML file. Whatever is
// read back must survive a save: a document written into a container and
// read again is the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "documents/BlockCodec.h"
#include "documents/Container.h"
#include "documents/DocumentLoader.h"

namespace {

void checkRoundTrip(const pugi::xml_document& doc, const std::string& name) {
    const std::string text = documentText(doc);
    const CryptoData stored = readEntry(makeContainer(name, CryptoData(text)), name);
    pugi::xml_document again;
    if (!text.empty() && !again.load_buffer(stored.data(), stored.size())) std::abort();
    if (documentText(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        fuzz::silenceLog();
        fuzz::useShippedData();
        return fuzz::scratchDir();
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    decode(CryptoData(bytes));
    std::vector<std::string> names;
    listEntries(bytes, names);
    readEntry(bytes, "savedata.xml");
    for (const std::string& name : names) readEntry(bytes, name);

    const std::string path = dir + "input.dat";
    fuzz::writeFile(path, data, size);
    const std::string entry = names.empty() ? std::string("ini/levels.xml") : names.front();
    DocPtr fromContainer = loadDoc(path, entry);
    if (!fromContainer) std::abort();
    checkRoundTrip(*fromContainer, entry);

    DocPtr plain = loadDoc(path);
    if (!plain) std::abort();
    checkRoundTrip(*plain, "savedata.xml");
    return 0;
}
