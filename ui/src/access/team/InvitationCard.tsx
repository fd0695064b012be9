import { useMemo } from 'preact/hooks';
import { qrSvgDataUrl } from '../qr';
import type { Invitation } from '../invitations';

interface Props {
  invitation: Invitation;
  /** The invitation text, as WhatsApp will receive it. */
  texte: string;
  onCopyLink: () => void;
  onCopyText: () => void;
  onWhatsApp: () => void;
}

/** The last invitation created: its code, link, text, buttons and QR code. */
export function InvitationCard({ invitation, texte, onCopyLink, onCopyText, onWhatsApp }: Props) {
  const qr = useMemo(() => qrSvgDataUrl(invitation.lien_local, 200), [invitation.lien_local]);
  return (
    <section
      class="orvane-carte orvane-equipe-carte orvane-invitation"
      aria-label={`Invitation ${invitation.code}`}
    >
      <div class="orvane-invitation-texte">
        <p class="orvane-invitation-code">
          Code d'invitation 15 minutes&nbsp;: <strong>{invitation.code}</strong>
        </p>
        <p class="orvane-invitation-lien">
          Lien exact&nbsp;: <span>{invitation.lien_local}</span>
        </p>
        <pre class="orvane-invitation-message">{texte}</pre>
        <div class="orvane-boutons">
          <button type="button" class="orvane-bouton" onClick={onCopyLink}>
            Copier le lien
          </button>
          <button type="button" class="orvane-bouton" onClick={onCopyText}>
            Copier l'invitation
          </button>
          <button type="button" class="orvane-bouton orvane-principal" onClick={onWhatsApp}>
            Envoyer sur WhatsApp
          </button>
        </div>
      </div>
      <figure class="orvane-invitation-qr">
        <img src={qr} width={176} height={176} alt={`QR Code invitation ${invitation.code}`} />
        <figcaption>Scanner pour rejoindre</figcaption>
      </figure>
    </section>
  );
}
