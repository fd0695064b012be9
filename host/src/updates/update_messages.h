/*
 * Gathers the French sentences for refused or failed updates as compile-time string views. Some
 * are complete sentences; those ending in a colon and a space are prefixes, so the detail of the
 * failure has to be appended to them.
 */
#pragma once

#include <string_view>

namespace orvane::updates {

// The French texts of the update commands' refusals and failures.
inline constexpr std::string_view kManifestRefused =
    "Destination manifeste non autorisée (UNI-33).";
inline constexpr std::string_view kDownloadRefused =
    "Destination de téléchargement non autorisée (UNI-33).";
inline constexpr std::string_view kExpectedDigestInvalid = "Empreinte SHA-256 attendue invalide.";
inline constexpr std::string_view kFolderUnreachable = "Dossier updates inaccessible : ";
inline constexpr std::string_view kCurlUnavailable = "Téléchargement impossible : ";
inline constexpr std::string_view kDownloadInterrupted =
    "Téléchargement interrompu. Appuyez sur Réessayer.";
// Adjacent literals are joined into one, so the space before the first closing quote is what
// separates the two sentences.
inline constexpr std::string_view kRedirectRefused =
    "Redirection hors des adresses autorisées (UNI-33) : fichier supprimé automatiquement. "
    "Vos données sont intactes.";
inline constexpr std::string_view kReadFailed = "Lecture du fichier impossible : ";
inline constexpr std::string_view kInstallerInvalid =
    "Installeur invalide supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kDigestRefused =
    "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kLaunchFailed = "Ouverture de l'installeur impossible : ";

// Answered inside the manifest command's `error`, with `status` 0.
inline constexpr std::string_view kManifestTooLarge = "Manifeste trop volumineux (plus de 1 Mo).";
// Unlike kRedirectRefused, this text mentions no deleted file, only the refused address.
inline constexpr std::string_view kManifestRedirectRefused =
    "Redirection hors des adresses autorisées (UNI-33).";

}  // namespace orvane::updates
