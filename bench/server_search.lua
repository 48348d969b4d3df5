-- wrk script: searches the catalogue of the search benchmark's workshop (GET /workshops/{id}/items?q=...), each
-- request the next query of the list, page 1. Environment: BENCH_TOKEN, BENCH_WORKSHOP, and BENCH_QUERIES to replace
-- the list (queries separated by ",", already URL-encoded).
local queries = {}
for query in string.gmatch(os.getenv("BENCH_QUERIES") or
    "bujia,buj,pastilla%20freno,camara%20michelin,pinon%20shimano%20r0,8400000123,8400000123453,r12345,zzz,valvula%20titanio",
    "[^,]+") do
  queries[#queries + 1] = query
end
local next_query = 0
local base = "/api/v1/workshops/" .. os.getenv("BENCH_WORKSHOP") .. "/items?page=1&q="

wrk.method = "GET"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("BENCH_TOKEN")

request = function()
  next_query = next_query % #queries + 1
  return wrk.format(nil, base .. queries[next_query])
end

done = function(summary, latency, requests)
  io.write(string.format("non-2xx answers: %d\n", summary.errors.status))
end
