import { useRef, useState } from 'preact/hooks';
import { shellDocuments } from '../../documents/documentNames';
import { printWithMessage } from '../../documents/printDocument';
import { openWhatsAppLink } from '../../documents/share';
import { buildTeamAccesses } from '../../documents/shellReports';
import type { Orientation } from '../../documents/types';
import { copyText } from '../../platform/clipboard';
import { identity } from '../../platform/identity';
import { countryByCode } from '../../shell/countries';
import type { ShellContext } from '../../shell/shellContext';
import type { UserAccount } from '../account';
import type { CollaboratorField, CollaboratorForm as FormValues } from '../collaborator';
import { invitationMessage, invitationRecipient } from '../invitationMessage';
import { atServerAddress, invitationBaseAddress, type Invitation } from '../invitations';
import { accountRowTexts, accountsInTableOrder } from '../teamTable';
import {
  confirmInvitationCode,
  createCollaborator,
  inviteAgain,
  setCollaboratorActive,
} from '../teamWrites';
import { AccountsTable } from './AccountsTable';
import { CodeCheckForm } from './CodeCheckForm';
import { CollaboratorForm } from './CollaboratorForm';
import { InvitationCard } from './InvitationCard';
import { MessageLine, type MessageZone, type ScreenMessage } from './Message';
import { WifiSharingCard } from './WifiSharingCard';
import { ConnectedDevices } from '../../lan/main/ConnectedDevices';
import { BROWSER_ONLY, type DeviceSession } from '../../lan/main/coordinator';
import { SyncPackagePanel } from '../../sync/SyncPackagePanel';
import './team.css';

function emptyForm(telephone: string): FormValues {
  return {
    nomComplet: '',
    identifiant: '',
    pin: '',
    motDePasse: '',
    telephone,
    role: 'operateur',
    nomWifi: 'Wi-Fi Équipe',
  };
}

const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** "Équipe & Wi-Fi": collaborators, their invitations and the team document. */
export function TeamScreen({ shell }: { shell: ShellContext }) {
  const [form, setForm] = useState<FormValues>(() =>
    emptyForm(`${countryByCode(shell.settings.paysCode).indicatif} `),
  );
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<ScreenMessage | null>(null);
  const invitationRef = useRef<HTMLDivElement>(null);

  const actor = shell.compte.identifiant || 'proprietaire';
  const serveur = shell.serveur;
  const running = serveur.actif && serveur.url_base !== '';
  const shown: Invitation | null =
    shell.invitationAffichee && running
      ? atServerAddress(shell.invitationAffichee, serveur.url_base)
      : shell.invitationAffichee;
  const invitationText = shown
    ? invitationMessage(identity.nom, shown, form.nomWifi, shell.compte.nom_complet)
    : '';

  const say = (zone: MessageZone, texte: string, erreur = false) =>
    setMessage({ zone, texte, erreur });

  /** Runs one write at a time; a store failure becomes a message of the zone. */
  async function run<T>(zone: MessageZone, work: () => Promise<T>): Promise<T | undefined> {
    if (busy || !shell.store) return undefined;
    setBusy(true);
    try {
      return await work();
    } catch (error) {
      say(zone, `Enregistrement impossible\u00a0: ${failureText(error)}`, true);
      return undefined;
    } finally {
      setBusy(false);
    }
  }

  /**
   * After the team changed: the shell takes the stored invitations and reads the accounts
   * again, and a running LAN server receives a fresh snapshot at once.
   */
  async function teamChanged(invitations?: Invitation[]) {
    if (invitations) shell.setInvitations(invitations);
    await shell.reloadAccounts();
    await shell.partageWifi?.pushNow();
  }

  async function toggleSharing() {
    if (busy) return;
    setMessage(null);
    const sharing = shell.partageWifi;
    if (!sharing) {
      say('partage', BROWSER_ONLY, true);
      return;
    }
    setBusy(true);
    try {
      const result = await sharing.toggle();
      say('partage', result.message, !result.ok);
    } finally {
      setBusy(false);
    }
  }

  async function revokeDevice(session: DeviceSession) {
    const sharing = shell.partageWifi;
    if (busy || !sharing) return;
    setMessage(null);
    setBusy(true);
    try {
      const result = await sharing.revokeDevice(session);
      say('partage', result.message, !result.ok);
    } finally {
      setBusy(false);
    }
  }

  function display(invitation: Invitation) {
    shell.setInvitationAffichee(invitation);
    // On a phone the card sits above the form or the table that asked for it.
    requestAnimationFrame(() =>
      invitationRef.current?.scrollIntoView({ behavior: 'smooth', block: 'start' }),
    );
  }

  const baseAddress = () => invitationBaseAddress(serveur, window.location);

  async function create(): Promise<CollaboratorField | null> {
    setMessage(null);
    const store = shell.store;
    if (!store) return null;
    const result = await run('creation', () =>
      createCollaborator(store, form, actor, baseAddress()),
    );
    if (!result) return null;
    if (!result.ok) {
      say('creation', result.message, true);
      return result.champ ?? null;
    }
    setForm({ ...form, nomComplet: '', identifiant: '', pin: '', motDePasse: '' });
    await teamChanged(result.invitations);
    display(result.invitation);
    say('invitation', result.message);
    return null;
  }

  async function invite(account: UserAccount) {
    setMessage(null);
    const store = shell.store;
    if (!store) return;
    const result = await run('comptes', () => inviteAgain(store, account, baseAddress()));
    if (!result) return;
    if (!result.ok) {
      say('comptes', result.message, true);
      return;
    }
    await teamChanged(result.invitations);
    display(result.invitation);
    say('invitation', result.message);
  }

  async function checkCode(): Promise<boolean> {
    setMessage(null);
    const store = shell.store;
    if (!store) return false;
    const result = await run('code', () => confirmInvitationCode(store, code));
    if (!result) return false;
    if (!result.ok) {
      say('code', result.message, true);
      return true;
    }
    setCode('');
    await teamChanged(result.invitations);
    say('code', result.message);
    return false;
  }

  async function setActive(account: UserAccount, actif: boolean) {
    setMessage(null);
    const store = shell.store;
    if (!store) return;
    const result = await run('comptes', () =>
      setCollaboratorActive(store, account.id, actif, actor),
    );
    if (!result) return;
    if (result.ok) {
      await teamChanged();
      // The server stops accepting a revoked account at once.
      await shell.partageWifi?.pullPass();
    }
    say('comptes', result.message, !result.ok);
  }

  async function copy(text: string, done: string) {
    const copied = await copyText(text);
    say(
      'invitation',
      copied
        ? done
        : 'Copie impossible\u00a0: le presse-papiers est indisponible sur cet appareil.',
      !copied,
    );
  }

  async function sendOnWhatsApp() {
    if (!shown) return;
    const recipient = invitationRecipient(shown.telephone_whatsapp);
    const answer = await openWhatsAppLink(invitationText, recipient, 'sans-destinataire');
    say('invitation', answer.message);
  }

  const teamDocument = (orientation: Orientation) =>
    buildTeamAccesses({
      structure: shell.settings,
      rows: accountsInTableOrder(shell.comptes).map(accountRowTexts),
      urlBase: running ? serveur.url_base : undefined,
      orientation,
    });

  return (
    <div class="orvane-equipe">
      <WifiSharingCard
        serveur={serveur}
        onPreview={() =>
          shell.openDocument({
            build: teamDocument,
            base: shellDocuments.equipe.base,
            startOrientation: 'portrait',
          })
        }
        onPrint={() => say('partage', printWithMessage(teamDocument('portrait')))}
      >
        <div class="orvane-boutons">
          <button
            type="button"
            class={`orvane-bouton${running ? ' orvane-danger' : ' orvane-principal'}`}
            disabled={busy}
            onClick={() => void toggleSharing()}
          >
            {running ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
          </button>
        </div>
      </WifiSharingCard>
      <MessageLine message={message} zone="partage" />
      {serveur.actif && (
        <ConnectedDevices
          sessions={serveur.sessions}
          busy={busy}
          onRevoke={(s) => void revokeDevice(s)}
        />
      )}

      <CollaboratorForm
        values={form}
        busy={busy}
        onChange={(values) => {
          setForm(values);
          if (message?.zone === 'creation') setMessage(null);
        }}
        onSubmit={create}
      />
      <MessageLine message={message} zone="creation" />

      {(shown || message?.zone === 'invitation') && (
        <div ref={invitationRef} class="orvane-equipe-invitation">
          {shown && (
            <InvitationCard
              invitation={shown}
              texte={invitationText}
              onCopyLink={() =>
                void copy(shown.lien_local, "Lien d'invitation exact copié dans le presse-papiers.")
              }
              onCopyText={() =>
                void copy(invitationText, "Message d'invitation copié dans le presse-papiers.")
              }
              onWhatsApp={() => void sendOnWhatsApp()}
            />
          )}
          <MessageLine message={message} zone="invitation" />
        </div>
      )}

      <CodeCheckForm
        code={code}
        busy={busy}
        onChange={(typed) => {
          setCode(typed);
          if (message?.zone === 'code') setMessage(null);
        }}
        onSubmit={checkCode}
      />
      <MessageLine message={message} zone="code" />

      <section class="orvane-equipe-comptes" aria-labelledby="equipe-comptes-titre">
        <h3 id="equipe-comptes-titre">Comptes de l'équipe</h3>
        <MessageLine message={message} zone="comptes" />
        <AccountsTable
          comptes={shell.comptes}
          busy={busy}
          onSetActive={(a, actif) => void setActive(a, actif)}
          onInvite={(a) => void invite(a)}
        />
      </section>

      <SyncPackagePanel shell={shell} />
    </div>
  );
}
