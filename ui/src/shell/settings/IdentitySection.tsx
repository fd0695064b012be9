import type { ChurchSettings } from '../churchSettings';
import { countries } from '../countries';
import type { ShellContext } from '../shellContext';
import { countryOptionLabel, withCountry } from './settingsText';

type TextKey = 'nomOrganisme' | 'villeSignature' | 'signataireFonction' | 'signataireNom';

/**
 * The church's identity on documents. Edits change the shell's working copy at once
 * (documents made meanwhile use them); only "Enregistrer l'identité" stores them.
 */
export function IdentitySection({ shell }: { shell: ShellContext }) {
  const s = shell.settings;
  const edit = (next: ChurchSettings) => shell.editSettings(next);
  const text = (key: TextKey | 'mentionsDroite') => (event: Event) =>
    edit({ ...s, [key]: (event.currentTarget as HTMLInputElement).value });

  return (
    <form
      class="orvane-carte orvane-parametres-carte"
      aria-labelledby="parametres-identite"
      onSubmit={(event) => {
        event.preventDefault();
        void shell.saveSettings(s);
      }}
    >
      <h3 id="parametres-identite">Identité de votre entreprise et documents A4</h3>
      <label>
        Entreprise *
        <input value={s.nomOrganisme} onInput={text('nomOrganisme')} autoComplete="organization" />
      </label>
      <label>
        Pays & devise
        <select
          value={s.paysCode}
          onChange={(event) =>
            edit(withCountry(s, (event.currentTarget as HTMLSelectElement).value))
          }
        >
          {countries.map((c) => (
            <option key={c.code} value={c.code}>
              {countryOptionLabel(c)}
            </option>
          ))}
        </select>
      </label>
      <div class="orvane-rangee">
        <label style={{ flex: '1 1 50%' }}>
          Ville signature
          <input value={s.villeSignature} onInput={text('villeSignature')} />
        </label>
        <label style={{ flex: '1 1 50%' }}>
          Fonction
          <input value={s.signataireFonction} onInput={text('signataireFonction')} />
        </label>
      </div>
      <label>
        Signataire
        <input value={s.signataireNom} onInput={text('signataireNom')} />
      </label>
      <label>
        Mentions en-tête A4
        <textarea rows={3} value={s.mentionsDroite} onInput={text('mentionsDroite')} />
      </label>
      <div class="orvane-boutons">
        <button type="submit" class="orvane-bouton orvane-principal">
          Enregistrer l'identité
        </button>
      </div>
    </form>
  );
}
