// The XML reader ("setup.xml", "AssetBundles.xml"): parsed, every element looked up through
// its lists (which builds the values), then the document destroyed.

#include <vector>

#include "core/files/XMLParser.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using vor::XmlParser::XMLNode;
using vor::XmlParser::XMLNodeList;

// Walks the tree without recursion, touching the values readers ask for.
void LookUpAll(XMLNode* root, std::size_t inputSize) {
    std::vector<XMLNode*> todo{root};
    std::size_t seen = 0;
    while (!todo.empty()) {
        XMLNode* node = todo.back();
        todo.pop_back();
        VOR_FUZZ_CHECK(++seen <= inputSize + 1);
        (void)node->GetValue("_name");
        (void)node->GetValue("_text");
        (void)node->GetValue("name");
        for (const char* tag : {"a", "Setup", "SDK", "Public", "AssetBundle", "item"}) {
            if (XMLNodeList* list = node->GetNodeList(tag)) {
                for (int i = 0; i < list->Count(); ++i) {
                    todo.push_back((*list)[i]);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vor::XmlParser::XMLParser parser;
    std::unique_ptr<XMLNode> root = parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (root) {
        LookUpAll(root.get(), size);
    }
    return 0;
}
