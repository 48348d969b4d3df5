// Record readers over a page of 1,000 items: from the decoded JSON, and from the body text including decoding.

#include "models/dto/inventory_item.h"
#include "models/dto/paginated_response.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the body text of one page with count items and fixed pagination. Odd indices carry
// fractional prices and even ones integers, so both number forms are read: item 3 has price_buy
// 3.35, and item 4 has 4.
std::string itemPageText(int count) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const bool fractional = i % 2 == 1;
        data.push_back({{"id", "9f1c2d3e-0000-4000-8000-" + std::to_string(100000000000 + i)},
                        {"inventory_id", "6a7b8c9d-1111-4000-8000-000000000001"},
                        {"upc", std::to_string(8412345000000 + i)},
                        {"name", "Tornillo hexagonal M8 x " + std::to_string(i % 90 + 10) + " mm"},
                        {"quantity", i % 250},
                        {"price_buy", fractional ? nlohmann::ordered_json(0.35 + i) : nlohmann::ordered_json(i)},
                        {"price_sell", fractional ? nlohmann::ordered_json(0.95 + i) : nlohmann::ordered_json(2 * i)}});
    }
    const nlohmann::ordered_json page{
        {"data", data}, {"pagination", {{"totalPages", 7}, {"currentPage", 2}, {"nextPage", 3}, {"prevPage", 1}}}};
    return page.dump();
}

void readDecodedPage(benchmark::State& state) {
    // Parsed once outside the loop, so only the record reading is timed.
    const nlohmann::json page = nlohmann::json::parse(itemPageText(1000));
    for (auto _ : state) {
        auto records = PaginatedResponse<InventoryItem>::fromJson(page, InventoryItem::fromJson);
        // Keeps the reading from being optimised away, since its result is otherwise unused.
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void decodeAndReadPage(benchmark::State& state) {
    const std::string text = itemPageText(1000);
    for (auto _ : state) {
        // Parsing inside the loop puts the decoding into every iteration's time.
        auto records = PaginatedResponse<InventoryItem>::fromJson(nlohmann::json::parse(text), InventoryItem::fromJson);
        benchmark::DoNotOptimize(records);
    }
    // Bytes processed are counted over the body text, so the report also gives a text throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(readDecodedPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(decodeAndReadPage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
