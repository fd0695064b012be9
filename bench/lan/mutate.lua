-- wrk script: one upsert per request, each with its own op_uuid.
local counter = 0
local run = tostring(os.time())
wrk.method = "POST"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("LAN_TOKEN")
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Connection"] = "close"

request = function()
  counter = counter + 1
  local body = string.format(
    '{"type":"upsert","table":"fideles_eglise","op_uuid":"bench-%s-%d",' ..
    '"record":{"id":"bench-%d","nom_complet":"Essai de charge"}}',
    run, counter, counter % 50)
  return wrk.format(nil, nil, nil, body)
end
