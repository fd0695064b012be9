/*
 * Applies the session rules to the JSON session records of the shared state. validateSession finds
 * the record by token, checks revocation, end, idle time and account in that order, and writes the
 * outcome back into the record. isActiveSession only reads, and activeSessions uses it as a
 * filter. The functions take no lock, so the caller must hold the one that guards the state.
 */
#include "lan/sessions.h"

#include "lan/secrets.h"

namespace orvane::lan {
namespace {

bool holdsToken(const Json& session, std::string_view token) {
    if (!isText(session, "token")) return false;
    const auto& stored = session["token"].get_ref<const std::string&>();
    // An empty stored token never matches, even against an empty argument.
    return !stored.empty() && secretEquals(stored, token);
}

}  // namespace

bool isActiveSession(const Json& session, std::uint64_t nowMs) {
    if (isTrue(session, "revoquee")) return false;
    const auto expires = unsignedValue(session, "expire_le_ms");
    if (!expires || *expires <= nowMs) return false;
    const auto lastActivity = unsignedValue(session, "derniere_activite_ms");
    if (!lastActivity) return false;
    // An activity time ahead of nowMs, as after a clock change, counts as no idle time; the
    // unsigned subtraction would otherwise wrap to a huge value.
    const std::uint64_t idle = *lastActivity > nowMs ? 0 : nowMs - *lastActivity;
    return idle <= kSessionIdleLimitMs;
}

Json activeSessions(const SharedState& state, std::uint64_t nowMs) {
    Json active = Json::array();
    for (const Json& session : state.sessions) {
        if (isActiveSession(session, nowMs)) active.push_back(session);
    }
    return active;
}

std::variant<std::size_t, SessionRefusal> validateSession(SharedState& state,
                                                          std::string_view token,
                                                          std::uint64_t nowMs) {
    if (token.empty()) return SessionRefusal{"Jeton de session manquant."};
    Json* session = nullptr;
    for (Json& candidate : state.sessions) {
        if (holdsToken(candidate, token)) {
            session = &candidate;
            break;
        }
    }
    if (session == nullptr) return SessionRefusal{"Session inconnue ou expirée."};
    if (isTrue(*session, "revoquee"))
        return SessionRefusal{"Session révoquée par le Propriétaire."};

    // A missing or unreadable end counts as 0 and so as expired.
    if (unsignedValue(*session, "expire_le_ms").value_or(0) < nowMs) {
        (*session)["revoquee"] = true;
        return SessionRefusal{"Session expirée (durée maximale de 24 heures atteinte)."};
    }
    const auto lastActivity = unsignedValue(*session, "derniere_activite_ms");
    // Without a recorded activity the idle time is nowMs itself, which for a present-day clock is
    // far over the limit.
    const std::uint64_t idle =
        !lastActivity ? nowMs : (*lastActivity > nowMs ? 0 : nowMs - *lastActivity);
    // Last used at 1000000, a session still passes at 1300000 (idle 300000) and is refused and
    // revoked at 1300001.
    if (idle > kSessionIdleLimitMs) {
        (*session)["revoquee"] = true;
        return SessionRefusal{"Session expirée après 5 minutes d'inactivité."};
    }

    const std::string accountId = textValue(*session, "compte_id");
    std::optional<std::size_t> accountIndex;
    for (std::size_t i = 0; i < state.comptes.size(); ++i) {
        const Json& account = state.comptes[i];
        if (isText(account, "id") && account["id"].get_ref<const std::string&>() == accountId) {
            accountIndex = i;
            break;
        }
    }
    if (!accountIndex) return SessionRefusal{"Compte collaborateur introuvable."};
    // Only a boolean true counts as active, so an account lacking this key also gets its session
    // revoked.
    if (!isTrue(state.comptes[*accountIndex], "actif")) {
        (*session)["revoquee"] = true;
        return SessionRefusal{"Ce compte a été révoqué par le Propriétaire."};
    }
    (*session)["derniere_activite_ms"] = nowMs;
    // The index points into `comptes` as it is now; adding or removing accounts before using it
    // could make it name another one.
    return *accountIndex;
}

void revokeToken(SharedState& state, std::string_view token) {
    // Goes through all sessions rather than stopping at the first match, so duplicates are revoked
    // too.
    for (Json& session : state.sessions) {
        if (holdsToken(session, token)) session["revoquee"] = true;
    }
}

}  // namespace orvane::lan
